#pragma once

#include <string>

namespace animtool {

// Writes a PNG with the states of the controller (content-relative path) from index `first`,
// at most `count` of them, each sampled at `columns` evenly spaced times, seen from the front
// and from its right. Needs a running Engine.
bool WriteContactSheet(const std::string& controllerPath, const std::string& outFile, int columns, int first = 0,
                       int count = 1000);

}  // namespace animtool
