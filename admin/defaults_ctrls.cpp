/*
 * Edits a set of display defaults through controls that a system form and a user form both carry,
 * and produces the declarations of those controls. Show_Defaults copies a set into f_edited and
 * paints it; the dialogs then change f_edited, a label's colour or the f_fonts map; Store_Defaults
 * gathers it all back and copies it out. Controls are found by id, so declarations, tables and
 * handlers have to agree on the ids. Refresh_Running_Defaults is a separate path that rebuilds the
 * session's running defaults and reapplies them to the open forms.
 */
#include "admin/defaults_ctrls.h"

#include <cstdint>
#include <functional>

#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/font_texts.h"
#include "controls/pre_control.h"
#include "dictionary/module_config.h"
#include "dictionary/users.h"
#include "forms/data_form.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The grid's colour labels and the colour of the defaults each one edits.
struct T_Grid_Color {
  const char* Id;
  // A pointer to a member names a field, not one object's value, so the same table serves both for
  // reading a set of defaults and for writing it.
  T_Color O_Defaults::*Color;
};
// Control ids and field names do not always match: Grid_Second_Cell_Color edits Grid_Second_Color,
// and Grid_Hilight_Mark_Color edits Grid_Mark_Hilight_Color.
constexpr T_Grid_Color kGrid_Colors[] = {{"Grid_Cell_Color", &O_Defaults::Grid_Cell_Color},
                                         {"Grid_Second_Cell_Color", &O_Defaults::Grid_Second_Color},
                                         {"Grid_Inactive_Color", &O_Defaults::Grid_Inactive_Color},
                                         {"Grid_Mark_Color", &O_Defaults::Grid_Mark_Color},
                                         {"Grid_Hilight_Color", &O_Defaults::Grid_Hilight_Color},
                                         {"Grid_Hilight_Mark_Color", &O_Defaults::Grid_Mark_Hilight_Color}};

// Ties a font button to the field holding its font as text; the id is also the key into f_fonts.
struct T_Font_Button {
  const char* Id;
  std::string O_Defaults::*Font;
};
// Kept apart from the grid's fonts because each group has its own "User Defined" box, which
// enables its buttons and decides whether their fonts are stored.
constexpr T_Font_Button kReport_Fonts[] = {
    {"Caption_Item_Font_Button", &O_Defaults::Report_Caption_Item_Font_astext},
    {"Table_Header_Font_Button", &O_Defaults::Report_Table_Header_Font_astext},
    {"Group_Header_Font_Button", &O_Defaults::Report_Group_Header_Font_astext},
    {"Column_Data_Font_Button", &O_Defaults::Report_Column_Data_Font_astext},
    {"Footer_Item_Font_Button", &O_Defaults::Report_Footer_Item_Font_astext}};
constexpr T_Font_Button kGrid_Fonts[] = {{"Grid_Header_Font_Button", &O_Defaults::Grid_Header_Font_astext},
                                         {"Grid_Footer_Font_Button", &O_Defaults::Grid_Footer_Font_astext}};

// The edit colours: labels on the system form, sample frames on the user form.
const char* Edit_Color_Id(T_Defaults_Form kind) {
  // The id returned is that of the label whose background is the colour, so showing and storing
  // work alike on both forms.
  return kind == T_Defaults_Form::System ? "EDIT_COLOR_CTRL" : "Edit_Color_Frame";
}
const char* Disable_Color_Id(T_Defaults_Form kind) {
  return kind == T_Defaults_Form::System ? "Disable_Edit_Color_ctrl" : "Disable_Edit_Color_Frame";
}

// The defaults copied whole, through their stored form (which is what a copy must keep).
void Copy_Defaults(const O_Defaults& from, O_Defaults& into) {
  O_Flds record;
  from.Convert2Flds(record);
  // Both group flags are carried over by hand ahead of the load, so the target already says which
  // groups are user-defined when the record's values arrive.
  into.Report_Fonts_User_Defined(from.Report_Fonts_User_Defined());
  into.Grid_User_Defined = from.Grid_User_Defined;
  into.Load_From_Flds(record);
  // The fonts of an unticked group stay as they were in memory (they are written empty).
}

// Walks the component tree depth first. A component that is not an O_PreControl is left alone, but
// its children are still visited, so controls nested in containers are reached.
void Apply_To(platform::Component& c) {
  if (auto* control = dynamic_cast<O_PreControl*>(&c)) {
    control->Apply_Defaults();
    control->invalidate();
  }
  for (int i = 0; i < c.component_count(); ++i) Apply_To(*c.component(i));
}

}  // namespace

// Each section is counted from its own start row in p, so a form can place the sections on
// different pages. The forms differ mainly in how a colour is picked: the system form has labels
// to double-click, the user form a button beside a sample frame. An id renamed here has to be
// renamed in the tables and handlers too, because a lookup that finds nothing is skipped silently.
std::vector<T_Ctrl_Decl> Defaults_Ctrl_Decls(T_Defaults_Form kind, const T_Defaults_Places& p) {
  const bool sys = kind == T_Defaults_Form::System;
  std::vector<T_Ctrl_Decl> d;
  const int e = p.Edit_Row, t = p.Text_Row, r = p.Report_Row, g = p.Grid_Row;
  if (sys) {
    d.push_back({.Id = "EDIT_COLOR_CTRL", .Kind = dkLabel, .ACaption = "لون الكتابة", .LCaption = "Edit Field Color",
                 .Row = e, .Page = p.Edit_Page, .Caption_Width = 0});
    d.push_back({.Id = "Disable_Edit_Color_ctrl", .Kind = dkLabel, .ACaption = "لون عرض الكتابة",
                 .LCaption = "Displayed field Color", .Row = e, .Col = 1, .Page = p.Edit_Page, .Caption_Width = 0});
  } else {
    d.push_back({.Id = "O_UserBtn1", .Kind = dkButton, .ACaption = "لون خلفية الكتابة", .LCaption = "Edit Field Color",
                 .Row = e, .Page = p.Edit_Page});
    d.push_back({.Id = "Edit_Color_Frame", .Kind = dkLabel, .Row = e, .Col = 1, .Page = p.Edit_Page, .Caption_Width = 0});
    d.push_back({.Id = "Disable_Color_Btn", .Kind = dkButton, .ACaption = "لون خلفية المعروض",
                 .LCaption = "Background Color", .Row = e + 1, .Page = p.Edit_Page});
    d.push_back({.Id = "Disable_Edit_Color_Frame", .Kind = dkLabel, .Row = e + 1, .Col = 1, .Page = p.Edit_Page,
                 .Caption_Width = 0});
    d.push_back({.Id = "Text_Font_Btn", .Kind = dkButton, .ACaption = "بنط الكتابة", .LCaption = "Text Font",
                 .Row = e + 2, .Page = p.Edit_Page});
    d.push_back({.Id = "Text_Font_Label", .Kind = dkLabel, .ACaption = "نص إختباري", .LCaption = "Sample Font",
                 .Row = e + 2, .Col = 1, .Page = p.Edit_Page, .Caption_Width = 0});
  }
  // The row where the common edit controls go on. With e = 4 the system form uses row 4 and
  // continues at 6, leaving row 5 free; the user form uses rows 4 to 6 and continues at 7.
  const int e3 = sys ? e + 2 : e + 3;
  d.push_back({.Id = "EDIT_CTRL_3D", .Kind = dkCheck, .ACaption = "ثلاثى الأبعاد", .LCaption = "Edit Ctrl 3D", .Row = e3,
               .Page = p.Edit_Page});
  d.push_back({.Id = "EDIT_CTRL_SHADED", .Kind = dkCheck, .ACaption = "مظلل", .LCaption = "Edit Ctrl Shaded", .Row = e3,
               .Col = 1, .Page = p.Edit_Page});
  d.push_back({.Id = "Defaults_Btn", .Kind = dkButton, .ACaption = sys ? "الخيارات القياسية" : "المواصفات القياسية",
               .LCaption = "Defaults Config.", .Row = e3 + 1, .Page = p.Edit_Page});

  // Each font button has its sample label beside it on the same row. The title takes row t and the
  // caption row t + 2, which leaves t + 1 and t + 3 for their shadow controls.
  d.push_back({.Id = "Title_Font_Btn", .Kind = dkButton, .ACaption = "بنط عناوين المجموعات", .LCaption = "Group Title Font",
               .Row = t, .Page = p.Text_Page});
  d.push_back({.Id = "Title_Font_Label", .Kind = dkLabel, .ACaption = "نص إختباري", .LCaption = "Sample Font", .Row = t,
               .Col = 1, .Page = p.Text_Page, .Caption_Width = 0});
  d.push_back({.Id = "Caption_Font_Btn", .Kind = dkButton, .ACaption = "بنط العناوين", .LCaption = "Label Text Font",
               .Row = t + 2, .Page = p.Text_Page});
  d.push_back({.Id = "Caption_Font_Label", .Kind = dkLabel, .ACaption = "نص إختباري", .LCaption = "Sample Font",
               .Row = t + 2, .Col = 1, .Page = p.Text_Page, .Caption_Width = 0});
  // The system form offers the shadow as a tick, the user form offers its colour. The user form
  // still declares the ticks because Store_Defaults reads them: a missing box would count as
  // unticked and turn the shadow off.
  if (sys) {
    d.push_back({.Id = "TITLE_SHADOW_EXIST", .Kind = dkCheck, .ACaption = "وضع ظـل للعنـاوين",
                 .LCaption = "Make title Text Shaded", .Row = t + 1, .Page = p.Text_Page});
    d.push_back({.Id = "CAPTION_SHADOW_EXIST", .Kind = dkCheck, .ACaption = "وضع ظل للكلمات",
                 .LCaption = "Make Caption Shaded", .Row = t + 3, .Page = p.Text_Page});
  } else {
    d.push_back({.Id = "Title_Shadow_Color", .Kind = dkButton, .ACaption = "لون الكتـابـــة", .LCaption = "Title Color",
                 .Row = t + 1, .Page = p.Text_Page});
    d.push_back({.Id = "Shadow_Color_Btn", .Kind = dkButton, .ACaption = "لون الظـل", .LCaption = "Shadow Color",
                 .Row = t + 3, .Page = p.Text_Page});
    // Kept for the shadow direction; never shown on this form.
    d.push_back({.Id = "TITLE_SHADOW_EXIST", .Kind = dkCheck, .ACaption = "ظل للكلمات", .LCaption = "Text Shaded",
                 .Row = t + 1, .Col = 1, .Page = p.Text_Page});
    d.push_back({.Id = "CAPTION_SHADOW_EXIST", .Kind = dkCheck, .ACaption = "ظل للكلمات", .LCaption = "Text Shaded",
                 .Row = t + 3, .Col = 1, .Page = p.Text_Page});
  }

  // The box at the head of the group enables or disables the five font buttons declared after it.
  d.push_back({.Id = "REP_USER_DEFINED_CHECK", .Kind = dkCheck, .ACaption = "إستخدام المعرف", .LCaption = "User Defined",
               .Row = r, .Page = p.Report_Page});
  d.push_back({.Id = "Caption_Item_Font_Button", .Kind = dkButton, .ACaption = "بنط عنوان التقرير",
               .LCaption = "Caption Item Font", .Row = r + 1, .Page = p.Report_Page});
  d.push_back({.Id = "Table_Header_Font_Button", .Kind = dkButton, .ACaption = "بنط رأس الجدول",
               .LCaption = "Table Header Font", .Row = r + 1, .Col = 1, .Page = p.Report_Page});
  d.push_back({.Id = "Group_Header_Font_Button", .Kind = dkButton, .ACaption = "بنط رأس المجموعة",
               .LCaption = "Group Header Font", .Row = r + 2, .Page = p.Report_Page});
  d.push_back({.Id = "Column_Data_Font_Button", .Kind = dkButton, .ACaption = "بنط بيانات الأعمدة",
               .LCaption = "Column Data Font", .Row = r + 2, .Col = 1, .Page = p.Report_Page});
  d.push_back({.Id = "Footer_Item_Font_Button", .Kind = dkButton, .ACaption = "بنط تذييل التقرير",
               .LCaption = "Footer Item Font", .Row = r + 3, .Page = p.Report_Page});

  // The grid's group works the same way, but its box also governs the six colour labels on rows g
  // + 2 to g + 4.
  d.push_back({.Id = "GRID_USER_DEFINED_CHECK", .Kind = dkCheck, .ACaption = "إستخدام المعرف", .LCaption = "User Defined",
               .Row = g, .Page = p.Grid_Page});
  d.push_back({.Id = "Grid_Header_Font_Button", .Kind = dkButton, .ACaption = "بنط رأس الجدول", .LCaption = "Header Font",
               .Row = g + 1, .Page = p.Grid_Page});
  d.push_back({.Id = "Grid_Footer_Font_Button", .Kind = dkButton, .ACaption = "بنط تذييل الجدول", .LCaption = "Footer Font",
               .Row = g + 1, .Col = 1, .Page = p.Grid_Page});
  d.push_back({.Id = "Grid_Cell_Color", .Kind = dkLabel, .ACaption = "لون الصفوف الأول", .LCaption = "First Colors Of Rows",
               .Row = g + 2, .Page = p.Grid_Page, .Caption_Width = 0});
  d.push_back({.Id = "Grid_Second_Cell_Color", .Kind = dkLabel, .ACaption = "لون الصفوف الثاني",
               .LCaption = "Second Colors Of Rows", .Row = g + 2, .Col = 1, .Page = p.Grid_Page, .Caption_Width = 0});
  d.push_back({.Id = "Grid_Inactive_Color", .Kind = dkLabel, .ACaption = "لون غير النشط", .LCaption = "Inactive Color",
               .Row = g + 3, .Page = p.Grid_Page, .Caption_Width = 0});
  d.push_back({.Id = "Grid_Mark_Color", .Kind = dkLabel, .ACaption = "لون التعليم", .LCaption = "Marking Color",
               .Row = g + 3, .Col = 1, .Page = p.Grid_Page, .Caption_Width = 0});
  d.push_back({.Id = "Grid_Hilight_Color", .Kind = dkLabel, .ACaption = "لون الصف الحالي", .LCaption = "Hilight Color",
               .Row = g + 4, .Page = p.Grid_Page, .Caption_Width = 0});
  d.push_back({.Id = "Grid_Hilight_Mark_Color", .Kind = dkLabel, .ACaption = "لون الصف الحالي المعلم",
               .LCaption = "Marked Hilight Color", .Row = g + 4, .Col = 1, .Page = p.Grid_Page, .Caption_Width = 0});
  return d;
}

// Accepts either the label itself or the field that wraps it, so callers can use the declared id
// for both. Null means that the id is not on the form or holds no label, and callers have to check
// for it.
platform::Label* Decl_Label(O_Form& form, std::string_view id) {
  platform::Component* field = form.find_component_deep(id);
  if (field == nullptr) return nullptr;
  if (auto* label = dynamic_cast<platform::Label*>(field)) return label;
  // A declared label sits in its field with nothing else.
  for (int i = 0; i < field->component_count(); ++i)
    if (auto* label = dynamic_cast<platform::Label*>(field->component(i))) return label;
  return nullptr;
}

// Null entries in the application's list are skipped. The other forms are walked control by
// control, so open forms take up new settings without being reopened.
void Reapply_Display_Defaults() {
  for (platform::Form* form : platform::Application::instance().forms())
    if (form != nullptr) Apply_To(*form);
}

void Refresh_Running_Defaults(std::string_view session_id) {
  // Built afresh: what an earlier company or user setting put there must not stay when the new
  // settings leave it to the standard.
  if (O_Defaults* running = Get_Session_Defaults(session_id)) running->Init_Defaults();
  // The order matters: a reset after this call would wipe the settings just applied, and controls
  // told to reapply before it would pick up the bare standard.
  apply_session_defaults(session_id);
  Reapply_Display_Defaults();
}

// Connects handlers to controls that already exist, so the form has to be built from its
// declarations first; an id that is not found is skipped. The handlers capture this, so the object
// must live as long as the controls can fire them.
O_Defaults_Ctrls::O_Defaults_Ctrls(O_Form& form, T_Defaults_Form kind) : f_form(form), f_kind(kind) {
  // The action is copied into the handler, because the parameter is gone once this lambda returns.
  auto click = [this](const char* id, std::function<void()> run) {
    if (auto* b = dynamic_cast<o_button*>(f_form.find_component(id)))
      b->OnClick = [run](platform::Component&) { run(); };
  };
  auto dbl_click = [this](const char* id) {
    if (platform::Label* label = Decl_Label(f_form, id)) {
      // The label's own background is the colour being shown, so it must be painted opaque.
      label->set_transparent(false);
      label->set_layout(platform::TextLayout::tlCenter);
      // Copied into a string so that the handler owns its id and does not depend on the pointer
      // passed in.
      const std::string name = id;
      label->on_dbl_click = [this, name](platform::Component&) { Color_DblClick(name); };
    }
  };
  if (kind == T_Defaults_Form::System) {
    dbl_click("EDIT_COLOR_CTRL");
    dbl_click("Disable_Edit_Color_ctrl");
  } else {
    // On the user form the frames only display the colour; the buttons connected next open the
    // dialog on their behalf.
    for (const char* id : {"Edit_Color_Frame", "Disable_Edit_Color_Frame"})
      if (platform::Label* frame = Decl_Label(f_form, id)) frame->set_transparent(false);
    click("O_UserBtn1", [this] { Color_DblClick("Edit_Color_Frame"); });
    click("Disable_Color_Btn", [this] { Color_DblClick("Disable_Edit_Color_Frame"); });
    click("Text_Font_Btn", [this] { Fire_text_Font(); });
    click("Title_Shadow_Color", [this] { Title_Shadow_Color_Changed(); });
    click("Shadow_Color_Btn", [this] { Caption_Shadow_Changed(); });
    // The shaded box and the shadow boxes are kept, not shown.
    for (const char* id : {"EDIT_CTRL_SHADED", "TITLE_SHADOW_EXIST", "CAPTION_SHADOW_EXIST"})
      if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  }
  // The grid's colours are picked by double-click on both forms.
  for (const T_Grid_Color& c : kGrid_Colors) dbl_click(c.Id);
  click("Title_Font_Btn", [this] { Fire_Title_Font(); });
  click("Caption_Font_Btn", [this] { Fire_Caption_Font(); });
  // The id travels with the handler as its own copy and later serves as the key into f_fonts.
  for (const T_Font_Button& b : kReport_Fonts) click(b.Id, [this, id = std::string(b.Id)] { Font_ButtonClick(id); });
  for (const T_Font_Button& b : kGrid_Fonts) click(b.Id, [this, id = std::string(b.Id)] { Font_ButtonClick(id); });
  click("Defaults_Btn", [this] { Defaults_BtnClick(); });
  // These three boxes govern other controls, so a change has to update what depends on them at
  // once.
  if (O_Control* c = Ctrl("EDIT_CTRL_3D")) c->OnChangeValue = [this](O_Control&) { Set_Ctrl3d(); };
  if (O_Control* c = Ctrl("REP_USER_DEFINED_CHECK"))
    c->OnChangeValue = [this](O_Control&) { REP_USER_DEFINED_CHECKChangeValue(); };
  if (O_Control* c = Ctrl("GRID_USER_DEFINED_CHECK"))
    c->OnChangeValue = [this](O_Control&) { Grid_User_Defined_CheckChangeValue(); };
}

// Gives null for an unknown id and for a control that is not an O_Control; the helpers built on it
// take null as absent.
O_Control* O_Defaults_Ctrls::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(f_form.Get_Control(id));
}

// A box that is not on the form counts as unticked, so Store_Defaults writes the "off" value for
// it.
bool O_Defaults_Ctrls::Ticked(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c != nullptr && Trim_Text(c->AsText()) == "1";
}

void O_Defaults_Ctrls::Tick(std::string_view id, bool on) {
  if (O_Control* c = Ctrl(id)) c->AsText(on ? "1" : "0");
}

// Reads the colour back from the label, which is where a chosen grid colour is held until the
// store. A missing label gives white.
T_Color O_Defaults_Ctrls::Shown_Color(std::string_view id) const {
  platform::Label* label = Decl_Label(f_form, id);
  return label != nullptr ? static_cast<T_Color>(label->color()) : CL_WHITE;
}

void O_Defaults_Ctrls::Show_Color(std::string_view id, T_Color color) {
  if (platform::Label* label = Decl_Label(f_form, id)) {
    // Converted by way of a signed 32-bit integer, as in Choose_Color, so both places treat the
    // value alike.
    label->set_color(static_cast<platform::Color>(static_cast<std::int32_t>(color)));
    label->invalidate();
  }
}

void O_Defaults_Ctrls::Show_Font(std::string_view id, const std::string& font_text) {
  if (platform::Label* label = Decl_Label(f_form, id)) {
    set_font_from_text(label->font(), font_text);
    label->invalidate();
  }
}

// f_edited is reset first, so whatever the copy leaves out is the standard value and not a
// leftover of the defaults shown before. The fonts of an unticked group are such a case.
void O_Defaults_Ctrls::Show_Defaults(const O_Defaults& from) {
  f_edited.Init_Defaults();
  Copy_Defaults(from, f_edited);
  Show();
}

// Paints f_edited onto the controls and refills f_fonts. Dependent states are settled after the
// ticks they read: Set_Ctrl3d follows both edit boxes, and the two "User Defined" handlers run at
// the end.
void O_Defaults_Ctrls::Show() {
  const O_Defaults& d = f_edited;
  Show_Color(Edit_Color_Id(f_kind), d.Edit_Color);
  Show_Color(Disable_Color_Id(f_kind), d.Disable_Edit_Color);
  Show_Font("Text_Font_Label", d.Edit_Font_astext);
  Tick("EDIT_CTRL_3D", d.Edit_Ctrl3D == LOGIC_TRUE);
  Tick("EDIT_CTRL_SHADED", d.Edit_Ctrl_Shaded() == LOGIC_TRUE);
  Set_Ctrl3d();
  Show_Font("Title_Font_Label", d.Title_Font_astext());
  Show_Font("Caption_Font_Label", d.Caption_Font_astext());
  // Any direction other than edNone shows as ticked; a tick is stored as edDownRight.
  Tick("TITLE_SHADOW_EXIST", d.Title_Attributes.ShadowDirection != TShadowDirection::edNone);
  Tick("CAPTION_SHADOW_EXIST", d.Caption_Attributes.ShadowDirection != TShadowDirection::edNone);
  Tick("REP_USER_DEFINED_CHECK", d.Report_Fonts_User_Defined() == LOGIC_TRUE);
  Tick("GRID_USER_DEFINED_CHECK", d.Grid_User_Defined == LOGIC_TRUE);
  // The button fonts are edited in this map and not in f_edited, so a choice reaches the defaults
  // only at the store, and only if its group is ticked.
  for (const T_Font_Button& b : kReport_Fonts) f_fonts[b.Id] = d.*b.Font;
  for (const T_Font_Button& b : kGrid_Fonts) f_fonts[b.Id] = d.*b.Font;
  for (const auto& [id, text] : f_fonts)
    if (auto* button = dynamic_cast<o_button*>(f_form.find_component(id))) set_font_from_text(button->font(), text);
  for (const T_Grid_Color& c : kGrid_Colors) Show_Color(c.Id, d.*c.Color);
  REP_USER_DEFINED_CHECKChangeValue();
  Grid_User_Defined_CheckChangeValue();
}

// Gathers the ticks, the shown colours and the button fonts into f_edited. The title, caption and
// text fonts and the shadow colours are there already, put in by their dialogs. The finished set
// is then copied into the caller's object, so f_edited stays usable for further editing.
void O_Defaults_Ctrls::Store_Defaults(O_Defaults& into) {
  O_Defaults& d = f_edited;
  d.is_loaded = LOGIC_TRUE;
  d.Edit_Color = Shown_Color(Edit_Color_Id(f_kind));
  d.Disable_Edit_Color = Shown_Color(Disable_Color_Id(f_kind));
  d.Edit_Ctrl3D = Ticked("EDIT_CTRL_3D") ? LOGIC_TRUE : LOGIC_FALSE;
  d.Edit_Ctrl_Shaded(Ticked("EDIT_CTRL_SHADED") ? LOGIC_TRUE : LOGIC_FALSE);
  d.Title_Attributes.ShadowDirection = Ticked("TITLE_SHADOW_EXIST") ? TShadowDirection::edDownRight : TShadowDirection::edNone;
  d.Title_Attributes.ShadowStyle = TShadowStyle::eoNormal;
  d.Caption_Attributes.ShadowDirection =
      Ticked("CAPTION_SHADOW_EXIST") ? TShadowDirection::edDownRight : TShadowDirection::edNone;
  d.Caption_Attributes.ShadowStyle = TShadowStyle::eoNormal;
  const bool report = Ticked("REP_USER_DEFINED_CHECK");
  d.Report_Fonts_User_Defined(report ? LOGIC_TRUE : LOGIC_FALSE);
  // With the group unticked, the font fields of f_edited keep their earlier values, whatever the
  // buttons hold.
  if (report)
    for (const T_Font_Button& b : kReport_Fonts) d.*b.Font = f_fonts[b.Id];
  const bool grid = Ticked("GRID_USER_DEFINED_CHECK");
  d.Grid_User_Defined = grid ? LOGIC_TRUE : LOGIC_FALSE;
  // The grid's colours follow the same rule as its fonts: they are read from the labels only when
  // the group is ticked.
  if (grid) {
    for (const T_Font_Button& b : kGrid_Fonts) d.*b.Font = f_fonts[b.Id];
    for (const T_Grid_Color& c : kGrid_Colors) d.*c.Color = Shown_Color(c.Id);
  }
  Copy_Defaults(d, into);
}

// On the user form the constructor has hidden the shaded box, so this returns early there and
// neither clears nor enables it.
void O_Defaults_Ctrls::Set_Ctrl3d() {
  O_Control* shaded = Ctrl("EDIT_CTRL_SHADED");
  if (shaded == nullptr || shaded->Ctrl_Org_Mode() == T_Control_Mode::CONTROL_IS_HIDDEN) return;
  // Shaded edits exclude 3-D ones.
  if (Ticked("EDIT_CTRL_3D")) {
    // Cleared before it is disabled, so a box the user can no longer reach is not stored as
    // ticked.
    shaded->AsText("0");
    shaded->Disable_Ctrl();
  } else {
    shaded->Enable_Ctrl();
  }
}

namespace {

// The dialog works on a local font, and font_text is rewritten only on acceptance. A false result
// means that the caller's text is unchanged and nothing needs repainting.
bool Choose_Font(std::string& font_text) {
  platform::Font font;
  set_font_from_text(font, font_text);
  if (!platform::Application::instance().modal_host().choose_font(font)) return false;
  font_text = font_to_text(font);
  return true;
}

// The colour is written only on acceptance, so a caller may pass a field of f_edited directly, as
// the shadow handlers do.
bool Choose_Color(T_Color& color) {
  auto chosen = static_cast<platform::Color>(static_cast<std::int32_t>(color));
  if (!platform::Application::instance().modal_host().choose_color(chosen)) return false;
  color = static_cast<T_Color>(chosen);
  return true;
}

}  // namespace

// The chosen font goes into f_edited and onto the sample label; the caller's defaults do not
// change until Store_Defaults.
void O_Defaults_Ctrls::Fire_Title_Font() {
  std::string font = f_edited.Title_Font_astext();
  if (!Choose_Font(font)) return;
  f_edited.Title_Font_astext(font);
  Show_Font("Title_Font_Label", font);
}

void O_Defaults_Ctrls::Fire_Caption_Font() {
  std::string font = f_edited.Caption_Font_astext();
  if (!Choose_Font(font)) return;
  f_edited.Caption_Font_astext(font);
  Show_Font("Caption_Font_Label", font);
}

// Besides the sample label, the button itself takes on the chosen font, as the report and grid
// font buttons do.
void O_Defaults_Ctrls::Fire_text_Font() {
  std::string font = f_edited.Edit_Font_astext;
  if (!Choose_Font(font)) return;
  f_edited.Edit_Font_astext = font;
  Show_Font("Text_Font_Label", font);
  if (auto* button = dynamic_cast<o_button*>(f_form.find_component("Text_Font_Btn")))
    set_font_from_text(button->font(), font);
}

void O_Defaults_Ctrls::Title_Shadow_Color_Changed() {
  // The result needs no check: a cancelled dialog leaves the field as it was, and this handler has
  // no sample to repaint.
  Choose_Color(f_edited.Title_Attributes.ShadowColor);
}

void O_Defaults_Ctrls::Caption_Shadow_Changed() {
  Choose_Color(f_edited.Caption_Attributes.ShadowColor);
}

// Shared by the report and grid font buttons, told apart by id. The choice is kept in f_fonts and
// shown on the button's own face, which serves as the sample.
void O_Defaults_Ctrls::Font_ButtonClick(const std::string& id) {
  std::string font = f_fonts[id];
  if (!Choose_Font(font)) return;
  f_fonts[id] = font;
  if (auto* button = dynamic_cast<o_button*>(f_form.find_component(id))) set_font_from_text(button->font(), font);
}

// Serves both a double-click on a label and the user form's colour buttons. A disabled label is
// ignored, which blocks the grid's colours while their group is unticked.
void O_Defaults_Ctrls::Color_DblClick(const std::string& id) {
  platform::Label* label = Decl_Label(f_form, id);
  if (label == nullptr || !label->enabled()) return;
  T_Color color = Shown_Color(id);
  if (!Choose_Color(color)) return;
  Show_Color(id, color);
  // The edit colours go into the edited defaults at once.
  if (id == Edit_Color_Id(f_kind)) f_edited.Edit_Color = color;
  // A grid colour matches neither of these ids, so it stays on its label until Store_Defaults
  // reads it.
  if (id == Disable_Color_Id(f_kind)) f_edited.Disable_Edit_Color = color;
}

// Runs when the box changes and at the end of Show. Only the buttons are switched; f_fonts keeps
// its entries, so ticking the box again brings back the fonts chosen before.
void O_Defaults_Ctrls::REP_USER_DEFINED_CHECKChangeValue() {
  const bool on = Ticked("REP_USER_DEFINED_CHECK");
  for (const T_Font_Button& b : kReport_Fonts)
    if (auto* button = dynamic_cast<o_button*>(f_form.find_component(b.Id))) button->set_enabled(on);
}

// Disabling the labels does more than change their look: Color_DblClick tests that state before it
// opens the dialog.
void O_Defaults_Ctrls::Grid_User_Defined_CheckChangeValue() {
  const bool on = Ticked("GRID_USER_DEFINED_CHECK");
  for (const T_Font_Button& b : kGrid_Fonts)
    if (auto* button = dynamic_cast<o_button*>(f_form.find_component(b.Id))) button->set_enabled(on);
  for (const T_Grid_Color& c : kGrid_Colors)
    if (platform::Label* label = Decl_Label(f_form, c.Id)) label->set_enabled(on);
}

// Resets only the edited copy and repaints it, which also replaces the fonts held in f_fonts. The
// caller's defaults keep their values until Store_Defaults is called.
void O_Defaults_Ctrls::Defaults_BtnClick() {
  f_edited.Init_Defaults();
  Show();
}

}  // namespace zyl
