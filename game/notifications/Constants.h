#pragma once
// Constants shared by the game's messages: the decline-button delay and the short codes that
// notification texts use for emoji (":fire:"), in the order they are replaced.

#include <string_view>
#include <utility>

namespace game::Constants {

inline constexpr float NoThanksDelay = 3.0f;  // seconds

namespace Emoji {

// Code -> the emoji's UTF-8 text. Replaced in this order, so no code may contain another.
inline constexpr std::pair<std::string_view, std::string_view> EmojiConvertionPairs[] = {
    {":pray:", "\U0001F64F"},
    {":wave:", "\U0001F44B"},
    {":stars:", "\u2728"},
    {":winking-face:", "\U0001F609"},
    {":crown:", "\U0001F451"},
    {":hamburgers:", "\U0001F354"},
    {":peach:", "\U0001F351"},
    {":woman-running:", "\U0001F3C3\u200D\u2640\uFE0F"},
    {":dashing-away:", "\U0001F4A8"},
    {":1st-place:", "\U0001F947"},
    {":woman-raising-hand:", "\U0001F64B\u200D\u2640\uFE0F"},
    {":sad-but-relieved-face:", "\U0001F625"},
    {":woman-dancing:", "\U0001F483"},
    {":fac-with-hand-over-mouth:", "\U0001F92D"},
    {":sunglasses:", "\U0001F60E"},
    {":video-game:", "\U0001F3AE"},
    {":thumbs-up:", "\U0001F44D"},
    {":crossed-fingers:", "\U0001F91E"},
    {":ninja:", "\U0001F977"},
    {":fire:", "\U0001F525"},
    {":crossed-swords:", "\u2694\uFE0F"},
    {":face-with-monocle:", "\U0001F9D0"},
    {":oncoming-fist:", "\U0001F44A"},
    {":smirking-face:", "\U0001F60F"},
    {":flexed-biceps:", "\U0001F4AA"},
    {":zvezdnyj-udar:", "\U0001F31F"},
    {":glowing-star:", "\U0001F929"},
    {":prize:", "\U0001F3C6"},
    {":zany_face:", "\U0001F92A"},
    {":office:", "\U0001F3E2"},
    {":sob:", "\U0001F62D"},
    {":ng_man:", "\U0001F645\u200D\u2642\uFE0F"},
    {":cool:", "\U0001F192"},
};

}  // namespace Emoji
}  // namespace game::Constants
