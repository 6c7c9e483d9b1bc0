#pragma once
// Everything a component's VisitFields needs: the visitor, references, assets, enums.

#include "engine/data/Asset.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/RefField.h"
