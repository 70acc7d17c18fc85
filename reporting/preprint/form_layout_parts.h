#pragma once

// The helpers the parts of the form layout printer share (form_layout.cpp: the list file, loading,
// the page loop and the device; form_layout_values.cpp: the items' values; form_layout_draw.cpp:
// drawing the items; form_layout_grids.cpp: the grids). Included by those sources alone.

#include <string>
#include <string_view>

#include "foundation/dates.h"
#include "foundation/enums.h"
#include "foundation/text.h"
#include "platform/ui/geometry.h"
#include "reporting/preprint/form_layout.h"

namespace zyl {

namespace {

std::string Lay_Folder(std::string_view session_id) { return Layout_Folder(session_id); }
T_Date_Format Lay_Date_Format(const std::string& f, bool& with_day) { return Layout_Date_Format(f, with_day); }

using platform::Rect;

T_Strings Lay_Split(std::string_view text, const char* sep) {
  T_Strings parts;
  Split_Text(text, sep, parts);
  return parts;
}

int Lay_Kind_Of(const std::string& alignment) { return alignment == "L" ? 0 : alignment == "R" ? 1 : 2; }

bool Lay_Is_Number(T_Data_Type t) { return t == T_Data_Type::IS_NUMBER; }

// Only parameters meant for print are printed: a layout file is written by users, and the system's
// parameters hold the mail password and the gateways' tokens.
bool Lay_Printable_Param(const std::string& name) {
  const std::string upper = Upper_Text(name);
  if (upper.rfind("PRN_", 0) != 0) return false;
  for (const char* secret : {"PASSWORD", "TOKEN", "SECRET", "PWD", "USER_WORD", "KEY"})
    if (upper.find(secret) != std::string::npos) return false;
  return true;
}

bool Lay_Secret_Column(const std::string& name) {
  const std::string upper = Upper_Text(name);
  for (const char* secret : {"PASSWORD", "USER_WORD", "TOKEN", "SECRET", "PWD", "HASH"})
    if (upper.find(secret) != std::string::npos) return true;
  return false;
}

}  // namespace

}  // namespace zyl
