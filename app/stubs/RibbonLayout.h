#pragma once
// TEMPORARY compile stub.
#include <QString>
#include <vector>
struct RibbonLayout {};
