/*
 * Fixes the size of the attributes panel and the place of each figure's label, which the panel
 * looks up by casting a row index to Figure.
 */
#pragma once
#include "ui/panels/attribute_figures.h"
#include "ui/toolkit/geometry.h"

namespace vh::attrib_layout {

inline constexpr int kWidth = 136;
inline constexpr int kHeight = 360;

// The labels by Figure, with their names as in the layout.
struct LabelPlace {
  const char* name;
  Rect bounds;
};
// The rows must keep the order of Figure, or a value appears under another's name. Each rectangle
// is x, y, width, height: LbGold starts at 49 and is 73 wide, so it ends at 122 of the 136. A row
// left out would still compile and leave a null name at the end.
inline constexpr LabelPlace kLabels[kFigureCount] = {
    {"LbName", {16, 9, 51, 14}},        {"LbLevel", {96, 8, 23, 14}},
    {"LbTrade", {51, 34, 71, 14}},      {"LbExperience", {49, 52, 73, 14}},
    {"LbNextLevel", {49, 73, 73, 14}},  {"LbGold", {49, 93, 73, 14}},
    {"LbStrength", {49, 121, 34, 14}},  {"LbMagic", {49, 141, 34, 14}},
    {"LbSpeed", {49, 161, 34, 14}},     {"LbVitality", {50, 181, 34, 14}},
    {"LbPoint", {49, 202, 34, 14}},     {"LbCStrength", {91, 120, 34, 14}},
    {"LbCMagic", {92, 140, 34, 14}},    {"LbCSpeed", {92, 161, 34, 14}},
    {"LbCVitality", {91, 181, 34, 14}}, {"LbArmor", {10, 239, 31, 14}},
    {"LbToHit", {51, 239, 33, 14}},     {"LbDamage", {93, 239, 33, 14}},
    {"LbAttrib1", {24, 274, 90, 13}},   {"LbAttrib2", {24, 292, 90, 13}},
    {"LbAttrib3", {24, 313, 90, 13}},   {"LbAttrib4", {24, 332, 90, 13}},
};

// Image of panels\attrib.atz.
inline constexpr int kPicture = 0;

}  // namespace vh::attrib_layout
