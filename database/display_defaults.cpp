/*
 * Supplies the built-in fonts, colours and text effects, overlays them with a stored record of
 * named fields, and writes them back under the same names. A new O_Defaults takes the built-in
 * values and then joins one process-wide list of raw pointers, which is searched by session id and
 * which its destructor leaves again. Loading a record sets is_loaded, and until that is set Assign
 * copies nothing from the instance. Fonts and effects pass through comma-separated texts whose
 * builders and parsers must agree on the order of the parts. The language switch at the end is
 * independent of all this and takes its two languages from the system settings.
 */
#include "database/display_defaults.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr std::string_view DEFAULT_FONT_NAME = "MS Sans Serif";

// The signed cast fixes the written form of system colours: CL_BTNFACE, 0xFF00000F, becomes
// "-16777201".
std::string Color_Text(T_Color color) {
  return std::to_string(static_cast<std::int32_t>(color));
}

T_Color Color_Of(long double number) {
  // Rounds first, then narrows to 32 bits, so -16777201 and 4278190095 give the same colour.
  return static_cast<T_Color>(static_cast<std::int32_t>(static_cast<long long>(std::llround(number))));
}

T_Font_Styles Bold() {
  return T_Font_Styles{T_Font_Style::fsBold};
}

// Gives "MS Sans Serif,0,8,0000".
std::string Plain_Font() {
  return Make_Font_Text(DEFAULT_FONT_NAME, 0, 8, {});
}
std::string Bold_Font(T_Color color, int size) {
  return Make_Font_Text(DEFAULT_FONT_NAME, color, size, Bold());
}

// The member of an enumeration whose ordinal is the digit, or the current one for any other character.
template <typename E>
E Digit_Member(char digit, E current, int member_count) {
  // The upper bound is exclusive: with a member_count of 4, '3' is the last digit accepted and '4'
  // keeps the current member.
  if (digit < '0' || digit >= '0' + member_count) return current;
  return static_cast<E>(digit - '0');
}

// Returns null for a missing field and for a blank one alike, so callers keep their current value
// in both cases.
const O_Fld* Present(const O_Flds& record, std::string_view name) {
  const O_Fld* fld = record.Fld_Is_Exist(name);
  return (fld != nullptr && !Trim_Text(fld->AsText()).empty()) ? fld : nullptr;
}

void Take_Font(const O_Flds& record, std::string_view name, std::string& font) {
  if (const O_Fld* fld = Present(record, name)) font = fld->AsText();
}

// A missing field or a 0 leaves the colour as it is. Convert2Flds writes 0 for grid colours the
// user has not customised.
void Take_Color(const O_Flds& record, std::string_view name, T_Color& color) {
  const O_Fld* fld = record.Fld_Is_Exist(name);
  if (fld != nullptr && fld->AsNum() > 0) color = Color_Of(fld->AsNum());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Font texts

std::string Make_Font_Text(std::string_view name, T_Color color, int size, T_Font_Styles styles) {
  const std::string font_name = Trim_Text(name).empty() ? std::string(DEFAULT_FONT_NAME) : std::string(name);
  if (color == CL_NONE) color = 0;
  if (size == 0) size = 8;
  // For Tahoma, colour 128, size 10 and bold this gives "Tahoma,128,10,1000". The order of the
  // styles below must stay the same as the order array in Split_Font_Text.
  std::string text = font_name + "," + Color_Text(color) + "," + std::to_string(size) + ",";
  for (T_Font_Style style :
       {T_Font_Style::fsBold, T_Font_Style::fsItalic, T_Font_Style::fsUnderline, T_Font_Style::fsStrikeOut})
    text += styles.contains(style) ? '1' : '0';
  return text;
}

T_Font_Text_Parts Split_Font_Text(std::string_view font_text) {
  T_Font_Text_Parts parts;
  parts.name = std::string(DEFAULT_FONT_NAME);
  // The name may itself hold commas only in theory; the three last parts are taken from the right.
  std::string text(font_text);
  std::vector<std::string> pieces;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.rfind(',');
    if (comma == std::string::npos) break;
    // The scan runs from the right, so each piece goes in front: "Tahoma,128,10,1000" ends as the
    // pieces "128", "10", "1000" with "Tahoma" left in text.
    pieces.insert(pieces.begin(), text.substr(comma + 1));
    text.erase(comma);
  }
  if (!Trim_Text(text).empty()) parts.name = text;
  // Colour, size and styles are taken only when all three are there. "Tahoma,10" yields the name
  // Tahoma, and its "10" is ignored.
  if (pieces.size() == 3) {
    parts.color = Color_Of(Text2Num(pieces[0]));
    const long long size = Text2Int(pieces[1]);
    parts.size = size == 0 ? 8 : static_cast<int>(size);
    const std::string& flags = pieces[2];
    const T_Font_Style order[] = {T_Font_Style::fsBold, T_Font_Style::fsItalic, T_Font_Style::fsUnderline,
                                  T_Font_Style::fsStrikeOut};
    // A flag string shorter than four characters leaves the remaining styles off, and characters
    // past the fourth are ignored.
    for (std::size_t i = 0; i < 4 && i < flags.size(); ++i)
      if (flags[i] == '1') parts.styles.include(order[i]);
  }
  return parts;
}

// ---------------------------------------------------------------------------------------------
// O_Text_Attributes

O_Text_Attributes::O_Text_Attributes() : Font_astext(Make_Font_Text(DEFAULT_FONT_NAME, 0, 10, {})) {}

// Also copies ShadowDistance, which the text form lacks, so a copy keeps more than a trip through
// Convert2Text and Load_From_Text.
void O_Text_Attributes::Assign(const O_Text_Attributes& other) {
  ShadowColor = other.ShadowColor;
  ShadowDistance = other.ShadowDistance;
  ShadowDirection = other.ShadowDirection;
  ShadowStyle = other.ShadowStyle;
  GraduationFace = other.GraduationFace;
  GraduationFrom = other.GraduationFrom;
  Font_astext = other.Font_astext;
}

// The font text goes last because it holds commas of its own. Each ordinal takes exactly one
// character, so Load_From_Text can find it by position; an enumeration with ordinals above 9 would
// break that.
std::string O_Text_Attributes::Convert2Text() const {
  std::string digits;
  digits += static_cast<char>('0' + static_cast<int>(ShadowDirection));
  digits += static_cast<char>('0' + static_cast<int>(ShadowStyle));
  digits += static_cast<char>('0' + static_cast<int>(GraduationFace));
  return Color_Text(ShadowColor) + "," + Color_Text(GraduationFrom) + "," + digits + "," + Font_astext;
}

// Cuts at the first three commas only: "16777215,255,120,Tahoma,0,8,1000" gives the parts
// "16777215", "255" and "120" and leaves "Tahoma,0,8,1000" whole as the font.
void O_Text_Attributes::Load_From_Text(std::string_view text) {
  std::string rest(text);
  std::string parts[3];
  int found = 0;
  for (; found < 3; ++found) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos) break;
    parts[found] = rest.substr(0, comma);
    rest.erase(0, comma + 1);
  }
  // Fewer than three commas: what remains is the last part read, and there is no font text.
  if (found < 3) parts[found] = rest;

  // Only a blank part is skipped, so unlike in Take_Color a written 0 counts as a colour.
  if (!Trim_Text(parts[0]).empty()) ShadowColor = Color_Of(Text2Num(parts[0]));
  if (!Trim_Text(parts[1]).empty()) GraduationFrom = Color_Of(Text2Num(parts[1]));
  const std::string digits = Trim_Text(parts[2]);
  if (!digits.empty()) {
    // The counts limit the accepted digits to 0..8, 0..3 and 0..2. They must grow with the
    // enumerations, or new members would be written but not read back.
    ShadowDirection = Digit_Member(digits[0], ShadowDirection, 9);
    if (digits.size() > 1) ShadowStyle = Digit_Member(digits[1], ShadowStyle, 4);
    if (digits.size() > 2) GraduationFace = Digit_Member(digits[2], GraduationFace, 3);
  }
  if (found == 3) Font_astext = rest;
}

// ---------------------------------------------------------------------------------------------
// O_Defaults

O_Defaults::O_Defaults() : O_Defaults(Current_Session_Id()) {}

// Joins the list last, so an exception while the values are being set leaves no pointer to a
// half-built object there.
O_Defaults::O_Defaults(std::string_view id) : session_id(id) {
  Init_Defaults();
  Defaults_List().add(this);
}

// Leaving the list here lets a holder delete its instance early without the list deleting it a
// second time.
O_Defaults::~O_Defaults() {
  Defaults_List().remove(this);
}

// The rule is checked only at this call, so Edit_Ctrl3D has to be set first.
void O_Defaults::Edit_Ctrl_Shaded(T_Logic value) {
  f_edit_ctrl_shaded = Edit_Ctrl3D == '1' ? '0' : value;
}

// The stored depth survives while shading is off and shows again once shading is turned on.
int O_Defaults::Shadow_Depth() const {
  return f_edit_ctrl_shaded == '1' ? f_shadow_depth : 0;
}

// Resets the values and both user-defined flags but not is_loaded or session_id, so an instance
// that was once loaded still serves as a source for Assign.
void O_Defaults::Init_Defaults() {
  Default_Text();
  Default_Edit();
  Default_Report();
  Default_Grid();
  f_report_fonts_user_defined = '0';
  Grid_User_Defined = '0';
}

void O_Defaults::Default_Text() {
  // The effects are reset before the fonts are set, because Assign also copies the plain size 10
  // font of a fresh O_Text_Attributes.
  Caption_Attributes.Assign(O_Text_Attributes());
  Title_Attributes.Assign(O_Text_Attributes());
  Caption_Attributes.Font_astext = Bold_Font(0, 8);
  Title_Attributes.Font_astext = Bold_Font(128, 10);
}

void O_Defaults::Default_Edit() {
  Edit_Ctrl3D = '0';
  f_edit_ctrl_shaded = '0';
  f_shadow_depth = 3;
  Edit_Color = CL_WHITE;
  Disable_Edit_Color = CL_BTNFACE;
  Edit_Font_astext = Plain_Font();
}

void O_Defaults::Default_Report() {
  Report_Caption_Item_Font_astext = Bold_Font(128, 8);
  Report_Table_Header_Font_astext = Bold_Font(0, 8);
  Report_Group_Header_Font_astext =
      Make_Font_Text(DEFAULT_FONT_NAME, 0, 8, T_Font_Styles{T_Font_Style::fsBold, T_Font_Style::fsItalic});
  Report_Column_Data_Font_astext = Plain_Font();
  Report_Footer_Item_Font_astext = Bold_Font(0, 8);
}

// Leaves Grid_User_Defined alone. Called by itself on a customised instance, it makes Convert2Flds
// store these built-in values as the user's choice.
void O_Defaults::Default_Grid() {
  Grid_Header_Font_astext = Bold_Font(0, 8);
  Grid_Footer_Font_astext = Bold_Font(0, 8);
  Grid_Cell_Color = CL_WHITE;
  Grid_Second_Color = 13369084;
  Grid_Inactive_Color = CL_BTNFACE;
  Grid_Hilight_Color = 65535;
  Grid_Mark_Hilight_Color = 255;
  Grid_Mark_Color = 32768;
}

// Overlays rather than mirrors: when the other's grid or report flag is not '1', this instance
// keeps its own values and flag for that group. The session id is not copied, so the target stays
// with its session.
void O_Defaults::Assign(const O_Defaults& other) {
  if (&other == this || other.is_loaded != '1') return;
  is_loaded = other.is_loaded;
  Edit_Ctrl3D = other.Edit_Ctrl3D;
  f_edit_ctrl_shaded = other.f_edit_ctrl_shaded;
  f_shadow_depth = other.f_shadow_depth;
  Edit_Color = other.Edit_Color;
  Disable_Edit_Color = other.Disable_Edit_Color;
  Edit_Font_astext = other.Edit_Font_astext;
  Caption_Attributes.Assign(other.Caption_Attributes);
  Title_Attributes.Assign(other.Title_Attributes);
  if (other.Grid_User_Defined == '1') {
    Grid_User_Defined = '1';
    Grid_Header_Font_astext = other.Grid_Header_Font_astext;
    Grid_Footer_Font_astext = other.Grid_Footer_Font_astext;
    Grid_Cell_Color = other.Grid_Cell_Color;
    Grid_Second_Color = other.Grid_Second_Color;
    Grid_Inactive_Color = other.Grid_Inactive_Color;
    Grid_Hilight_Color = other.Grid_Hilight_Color;
    Grid_Mark_Hilight_Color = other.Grid_Mark_Hilight_Color;
    Grid_Mark_Color = other.Grid_Mark_Color;
  }
  if (other.f_report_fonts_user_defined == '1') {
    f_report_fonts_user_defined = '1';
    Report_Caption_Item_Font_astext = other.Report_Caption_Item_Font_astext;
    Report_Table_Header_Font_astext = other.Report_Table_Header_Font_astext;
    Report_Group_Header_Font_astext = other.Report_Group_Header_Font_astext;
    Report_Column_Data_Font_astext = other.Report_Column_Data_Font_astext;
    Report_Footer_Item_Font_astext = other.Report_Footer_Item_Font_astext;
  }
}

// Marks the instance as loaded even when the record supplies nothing; fields that are missing or
// blank keep the values already held.
void O_Defaults::Load_From_Flds(const O_Flds& record) {
  is_loaded = '1';
  if (const O_Fld* fld = Present(record, "CAP_ATTR")) Caption_Attributes.Load_From_Text(fld->AsText());
  if (const O_Fld* fld = Present(record, "TITLE_ATTR")) Title_Attributes.Load_From_Text(fld->AsText());
  Take_Font(record, "EDIT_FONT", Edit_Font_astext);
  if (const O_Fld* fld = Present(record, "EDIT_3D")) Edit_Ctrl3D = fld->AsLogic();
  // Must follow EDIT_3D, since the setter looks at Edit_Ctrl3D. In the reverse order a record with
  // both set to '1' would leave both on.
  if (const O_Fld* fld = Present(record, "EDIT_SHADE")) Edit_Ctrl_Shaded(fld->AsLogic());
  Take_Color(record, "EDIT_COLOR", Edit_Color);
  Take_Color(record, "DS_COLOR", Disable_Edit_Color);

  // Without the flag the group is skipped, not reset, so values from an earlier load stay until
  // Init_Defaults is called.
  if (record.AsLogic("G_USER") == '1') {
    Grid_User_Defined = '1';
    Take_Font(record, "G_HDRFNT", Grid_Header_Font_astext);
    Take_Font(record, "G_FOOTFNT", Grid_Footer_Font_astext);
    Take_Color(record, "G_CCLR", Grid_Cell_Color);
    Take_Color(record, "G_SCCLR", Grid_Second_Color);
    Take_Color(record, "G_ICLR", Grid_Inactive_Color);
    Take_Color(record, "G_HCLR", Grid_Hilight_Color);
    Take_Color(record, "G_MHCLR", Grid_Mark_Hilight_Color);
    Take_Color(record, "G_MCLR", Grid_Mark_Color);
  }
  if (record.AsLogic("R_User") == '1') {
    f_report_fonts_user_defined = '1';
    Take_Font(record, "R_CAPFNT", Report_Caption_Item_Font_astext);
    Take_Font(record, "R_T_HDRFNT", Report_Table_Header_Font_astext);
    Take_Font(record, "R_G_HDRFNT", Report_Group_Header_Font_astext);
    Take_Font(record, "R_COLFNT", Report_Column_Data_Font_astext);
    Take_Font(record, "R_FOOTFNT", Report_Footer_Item_Font_astext);
  }
}

// Groups the user has not customised are written as empty fonts and zero colours, so built-in
// values are not frozen into the record and can change later. The field names must match those in
// Load_From_Flds.
void O_Defaults::Convert2Flds(O_Flds& record) const {
  const bool report = f_report_fonts_user_defined == '1';
  const bool grid = Grid_User_Defined == '1';
  auto color = [](T_Color c) { return static_cast<long double>(static_cast<std::int32_t>(c)); };
  record.put_Text_Fld("CAP_ATTR", Caption_Attributes.Convert2Text());
  record.put_Text_Fld("TITLE_ATTR", Title_Attributes.Convert2Text());
  record.put_Text_Fld("EDIT_FONT", Edit_Font_astext);
  record.put_Num_Fld("EDIT_COLOR", color(Edit_Color));
  record.put_Num_Fld("DS_COLOR", color(Disable_Edit_Color));
  record.put_Logic_Fld("EDIT_3D", Edit_Ctrl3D);
  record.put_Logic_Fld("EDIT_SHADE", f_edit_ctrl_shaded);
  record.put_Logic_Fld("R_User", f_report_fonts_user_defined);
  record.put_Text_Fld("R_CAPFNT", report ? Report_Caption_Item_Font_astext : std::string());
  record.put_Text_Fld("R_T_HDRFNT", report ? Report_Table_Header_Font_astext : std::string());
  record.put_Text_Fld("R_G_HDRFNT", report ? Report_Group_Header_Font_astext : std::string());
  record.put_Text_Fld("R_COLFNT", report ? Report_Column_Data_Font_astext : std::string());
  record.put_Text_Fld("R_FOOTFNT", report ? Report_Footer_Item_Font_astext : std::string());
  record.put_Logic_Fld("G_USER", Grid_User_Defined);
  record.put_Text_Fld("G_HDRFNT", grid ? Grid_Header_Font_astext : std::string());
  record.put_Text_Fld("G_FOOTFNT", grid ? Grid_Footer_Font_astext : std::string());
  record.put_Num_Fld("G_CCLR", grid ? color(Grid_Cell_Color) : 0);
  record.put_Num_Fld("G_SCCLR", grid ? color(Grid_Second_Color) : 0);
  record.put_Num_Fld("G_ICLR", grid ? color(Grid_Inactive_Color) : 0);
  record.put_Num_Fld("G_HCLR", grid ? color(Grid_Hilight_Color) : 0);
  record.put_Num_Fld("G_MHCLR", grid ? color(Grid_Mark_Hilight_Color) : 0);
  record.put_Num_Fld("G_MCLR", grid ? color(Grid_Mark_Color) : 0);
}

// ---------------------------------------------------------------------------------------------
// The list and the process-wide instance

O_Defaults_list::~O_Defaults_list() {
  // Each destructor takes its instance off the list.
  while (!f_items.empty()) delete f_items.back();
}

// A pointer that is not listed is ignored. Erasing keeps the order of the others, on which the
// search by session depends.
void O_Defaults_list::remove(O_Defaults* defaults) {
  auto at = std::find(f_items.begin(), f_items.end(), defaults);
  if (at != f_items.end()) f_items.erase(at);
}

O_Defaults* O_Defaults_list::get_defaults_by_session(std::string_view id) {
  // The id is ignored in this mode, and the result is the shared instance, which callers must not
  // delete.
  if (O_Main_Data().single_session) return Get_Defaults();
  // The process-wide instance is listed too, under the session id current when it was created, so
  // it can be the match found here.
  for (O_Defaults* defaults : f_items)
    if (defaults->session_id == id) return defaults;
  return new O_Defaults(id);  // lists itself; the list frees it unless its holder does first
}

// Built on first use, so it is ready for whichever O_Defaults is constructed first.
O_Defaults_list& Defaults_List() {
  static O_Defaults_list list;
  return list;
}

// The static pointer is set once, so deleting the instance early would leave later calls returning
// a dangling pointer.
O_Defaults* Get_Defaults(const void*) {
  // Created after the list, so it is listed and, at the end of the process, freed by it.
  static O_Defaults* const instance = [] {
    Defaults_List();
    return new O_Defaults();
  }();
  return instance;
}

// An unknown id yields a new instance with built-in values and is_loaded '0', not null; loading
// the stored record is left to the caller.
O_Defaults* Get_Session_Defaults(std::string_view session_id) {
  return Defaults_List().get_defaults_by_session(session_id);
}

O_Defaults* get_defaults_by_session(std::string_view session_id) {
  return Defaults_List().get_defaults_by_session(session_id);
}

// ---------------------------------------------------------------------------------------------
// O_Language

O_Language::O_Language(T_Language_Mode mode, T_Language language) : f_mode(mode), f_lang(Get_Lang1()) {
  // Goes through the mode, so the language asked for counts only under BILENGUAL.
  Lang(language);
}

// The earlier choice is not remembered: going from BILENGUAL with the second language to Arab and
// back leaves the first.
void O_Language::Mode(T_Language_Mode mode) {
  f_mode = mode;
  Lang(f_lang);
}

// The system's languages are read at each call, so a later change to them shows only after the
// next Lang, Mode or Switch.
void O_Language::Lang(T_Language language) {
  switch (f_mode) {
    case T_Language_Mode::Arab:
      f_lang = Get_Lang1();
      break;
    case T_Language_Mode::English:
      f_lang = Get_Lang2();
      break;
    case T_Language_Mode::BILENGUAL:
      f_lang = language;
      break;
  }
}

void O_Language::Switch() {
  // A current language that is neither of the two goes to the first. Under Arab or English, Lang
  // drops the language passed here and applies the fixed one.
  Lang(f_lang == Get_Lang1() ? Get_Lang2() : Get_Lang1());
}

}  // namespace zyl
