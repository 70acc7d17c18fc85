#pragma once

// Display defaults and the language switch. Controls, grids and reports take their fonts, colours and
// text effects from an O_Defaults: one process-wide instance, and one per session that a user may
// customise and that is stored as a record of named fields. Fonts travel as short texts. O_Language
// is the switch a form or control keeps to know its interface language under the system's language
// mode.
//
// Font text: "name,colour,size,BIUS" — the font name, the colour and the size in decimal, and four
// characters "1"/"0" for bold, italic, underline and strike-out. Font names are kept as stored
// ("MS Sans Serif", "Tahoma"); the user-interface layer maps them to the installed families.
// Colours are written as the platform's signed 32-bit colour numbers, so a system colour reads back
// as the same number.
//
// Every O_Defaults is listed in the process-wide O_Defaults_list from construction to destruction;
// the list frees, at the end of the process, the instances nobody else freed. User-interface thread
// only.

#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "foundation/enums.h"

namespace zyl {

// The platform's button-face colour (system colour 15), as the user-interface layer numbers it.
inline constexpr T_Color CL_BTNFACE = 0xFF00000F;
inline constexpr T_Color CL_WHITE = 0xFFFFFF;

// The parts of a font text.
struct T_Font_Text_Parts {
  std::string name;
  T_Color color = 0;
  int size = 8;
  T_Font_Styles styles;
};

// A blank name becomes "MS Sans Serif", a colour of 0 or CL_NONE becomes 0, a size of 0 becomes 8.
std::string Make_Font_Text(std::string_view name, T_Color color, int size, T_Font_Styles styles);
// The inverse; missing parts keep the defaults of Make_Font_Text.
T_Font_Text_Parts Split_Font_Text(std::string_view font_text);

// The effects of a caption or title text.
class O_Text_Attributes {
 public:
  O_Text_Attributes();
  virtual ~O_Text_Attributes() = default;

  T_Color ShadowColor = CL_WHITE;
  int ShadowDistance = 2;  // 0..10; not part of the text form
  TShadowDirection ShadowDirection = TShadowDirection::edNone;
  TShadowStyle ShadowStyle = TShadowStyle::eoNormal;
  TGraduationFace GraduationFace = TGraduationFace::goNone;
  T_Color GraduationFrom = 255;
  std::string Font_astext;

  virtual void Assign(const O_Text_Attributes& other);
  // "shadow colour,graduation colour,DSF,font text": D, S and F are the ordinals of the shadow
  // direction, the shadow style and the graduation face.
  std::string Convert2Text() const;
  // Empty parts keep their values; a digit outside its enumeration keeps the current member.
  void Load_From_Text(std::string_view text);
};

class O_Defaults {
 public:
  O_Defaults();
  explicit O_Defaults(std::string_view session_id);
  virtual ~O_Defaults();
  O_Defaults(const O_Defaults&) = delete;
  O_Defaults& operator=(const O_Defaults&) = delete;

  std::string session_id;
  T_Logic Is_Caption_Near_Control = '1';
  T_Logic is_loaded = '0';

  T_Logic Edit_Ctrl3D = '0';
  T_Color Edit_Color = CL_WHITE;
  T_Color Disable_Edit_Color = CL_BTNFACE;
  std::string Edit_Font_astext;

  O_Text_Attributes Caption_Attributes;
  O_Text_Attributes Title_Attributes;

  std::string Report_Caption_Item_Font_astext;
  std::string Report_Table_Header_Font_astext;
  std::string Report_Group_Header_Font_astext;
  std::string Report_Column_Data_Font_astext;
  std::string Report_Footer_Item_Font_astext;

  // Report layout kept in memory only: neither stored nor copied.
  T_Logic Report_Hor_Lines = '0';
  T_Logic Report_Ver_Lines = '0';
  int Report_Col_Header_Height = 0;
  int Report_Row_Height = 0;
  int Report_Left_Margin = 0;
  int Report_Right_Margin = 0;
  int Report_Top_Margin = 0;
  int Report_Bottom_Margin = 0;

  T_Logic Grid_User_Defined = '0';
  std::string Grid_Header_Font_astext;
  std::string Grid_Footer_Font_astext;
  T_Color Grid_Cell_Color = CL_WHITE;
  T_Color Grid_Second_Color = 13369084;
  T_Color Grid_Inactive_Color = CL_BTNFACE;
  T_Color Grid_Hilight_Color = 65535;
  T_Color Grid_Mark_Hilight_Color = 255;
  T_Color Grid_Mark_Color = 32768;

  // Shaded edit controls exclude 3-D ones: with Edit_Ctrl3D "1" the shade stores "0".
  T_Logic Edit_Ctrl_Shaded() const { return f_edit_ctrl_shaded; }
  void Edit_Ctrl_Shaded(T_Logic value);
  // The depth only while edit controls are shaded, else 0.
  int Shadow_Depth() const;
  void Shadow_Depth(int depth) { f_shadow_depth = depth; }
  const std::string& Caption_Font_astext() const { return Caption_Attributes.Font_astext; }
  void Caption_Font_astext(std::string_view font) { Caption_Attributes.Font_astext = std::string(font); }
  const std::string& Title_Font_astext() const { return Title_Attributes.Font_astext; }
  void Title_Font_astext(std::string_view font) { Title_Attributes.Font_astext = std::string(font); }
  T_Logic Report_Fonts_User_Defined() const { return f_report_fonts_user_defined; }
  void Report_Fonts_User_Defined(T_Logic value) { f_report_fonts_user_defined = value; }

  void Init_Defaults();
  void Default_Text();
  void Default_Report();
  void Default_Grid();

  // Nothing when the other was never loaded; the grid and report settings only when the other's
  // flags say the user chose them.
  virtual void Assign(const O_Defaults& other);
  void Copy_From_Defaults(const O_Defaults& other) { Assign(other); }
  virtual void Load_From_Flds(const O_Flds& record);
  virtual void Convert2Flds(O_Flds& record) const;

 private:
  void Default_Edit();

  T_Logic f_edit_ctrl_shaded = '0';
  int f_shadow_depth = 3;
  T_Logic f_report_fonts_user_defined = '0';
};

// The process-wide list of every live O_Defaults.
class O_Defaults_list {
 public:
  O_Defaults_list() = default;
  // Frees the instances still listed.
  ~O_Defaults_list();
  O_Defaults_list(const O_Defaults_list&) = delete;
  O_Defaults_list& operator=(const O_Defaults_list&) = delete;

  int count() const { return static_cast<int>(f_items.size()); }
  O_Defaults* get_item(int index) const { return f_items.at(static_cast<std::size_t>(index)); }
  // Single-session mode: the process-wide instance. Otherwise the first instance of the session,
  // created (and listed, owned by the list until someone frees it) when there is none.
  O_Defaults* get_defaults_by_session(std::string_view session_id);

 private:
  friend class O_Defaults;
  void add(O_Defaults* defaults) { f_items.push_back(defaults); }
  void remove(O_Defaults* defaults);
  std::vector<O_Defaults*> f_items;
};

O_Defaults_list& Defaults_List();
// The process-wide instance (the argument is not used).
O_Defaults* Get_Defaults(const void* any = nullptr);
O_Defaults* Get_Session_Defaults(std::string_view session_id);
O_Defaults* get_defaults_by_session(std::string_view session_id);

// The interface language of a form or control under the system's language mode.
class O_Language {
 public:
  // Starts from the system's first language, then takes the given one under the mode.
  O_Language(T_Language_Mode mode, T_Language language);

  T_Language_Mode Mode() const { return f_mode; }
  // Stores the mode and applies the current language under it again.
  void Mode(T_Language_Mode mode);
  T_Language Lang() const { return f_lang; }
  // Arab always gives the first language, English the second, BILENGUAL the one given.
  void Lang(T_Language language);
  // The other of the two languages (only BILENGUAL can change).
  void Switch();
  void Force(T_Language language) { Lang(language); }

 private:
  T_Language_Mode f_mode;
  T_Language f_lang;
};

}  // namespace zyl
