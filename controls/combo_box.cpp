/*
 * Joins a drop-down list to a bilingual data control and keeps three things in step: the item rows
 * in f_items, the texts in the inner list and the stored values in the value buffers. A choice
 * goes through Selection_Changed to the buffers (Screen2Buffer); a loaded value comes back through
 * Buffer2Screen, which looks for the item that stores it. The raw add methods change the rows
 * alone, so Refresh_Lists has to follow them before the list shows the new items. O_ComboBox fills
 * the rows from a table and puts a "None" item in front.
 */
#include "controls/combo_box.h"

#include <algorithm>
#include <memory>
#include <string>

#include "controls/abs_control.h"
#include "controls/font_texts.h"
#include "controls/list_utils.h"
#include "database/display_defaults.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/font.h"
#include "platform/ui/keys.h"

namespace zyl {

using M = T_Control_Mode;

namespace {

// Together with Is_Displayed this splits the modes three ways for Ctrl_Mode: a known mode in
// neither group hides the list.
bool Is_Edited(M m) {
  return m == M::CONTROL_IS_EDITED || m == M::CONTROL_IS_PASSWORD || m == M::CONTROL_IS_ALWAYS_EDITED;
}
bool Is_Displayed(M m) {
  return m == M::CONTROL_IS_DISPLAYED || m == M::CONTROL_IS_DISPLAYED_NON_STOP || m == M::CONTROL_IS_ALWAYS_DISPLAYED;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Inner_Combo

void O_Inner_Combo::key_down(std::uint16_t& key, platform::ShiftState shift) {
  // The keys reach the focused list, not the control around it: the control's rule is asked here.
  if (auto* combo = dynamic_cast<O_PreComboBox*>(parent())) {
    // A key set to 0 has been consumed, so the list must not see it: neither the drop-down nor the
    // base handler may run.
    combo->Keep_Choice_Keys(key, shift);
    if (key == 0) return;
  }
  const platform::ShiftState keys = shift.keys();
  // The list opens before the base handler gets the key, so the key acts on an open list. By key
  // code, 'A' (65) opens it, while Tab (9), Enter (13) and the arrows (37 to 40) do not.
  if (!keys.has(platform::Shift::ssAlt) && !keys.has(platform::Shift::ssCtrl) && (key == 32 || key >= 48))
    set_dropped_down(true);
  O_Inner_Focus<platform::ComboBox>::key_down(key, shift);
}

// ---------------------------------------------------------------------------------------------
// O_PreComboBox

O_PreComboBox::O_PreComboBox(platform::Component* owner) : O_Basic_caption_Control(owner) {
  Set_Ctrl_Type();
  Single_Value(LOGIC_FALSE);
  Data_Type(T_Data_Type::IS_TEXT);
  // f_combo is null up to this point, which is why the overrides that can run earlier test it
  // first.
  f_combo = new O_Inner_Combo(this);
  f_combo->set_parent(this);
  f_combo->set_tab_stop(true);
  f_combo->set_bounds(1, 1, f_combo->width(), f_combo->height());
  f_combo->on_change = [this](platform::Component&) { Selection_Changed(); };
  Edit_Ctrl(f_combo);
  // The control is half as wide again as the list, to leave room for the caption. The division
  // comes first and drops the odd pixel: a list of 145 gives 72 * 3 = 216. The two extra pixels of
  // height match the list's top of 1.
  set_bounds(left(), top(), f_combo->width() / 2 * 3, f_combo->height() + 2);
  Adjust_Layout();
}

O_PreComboBox::~O_PreComboBox() = default;

void O_PreComboBox::bounds_changed() {
  O_Basic_caption_Control::bounds_changed();
  if (f_combo) Adjust_Layout();
}

// "CODE" with no Latin name, or "CODE" twice, is a single field; "ANAME" with "LNAME" is not, and
// neither is a control without an Arabic field name.
bool O_PreComboBox::Single_Field() const {
  // A control bound to one field names no Latin field of its own.
  const std::string arab = Fld_Name_Arab();
  const std::string latin = Fld_Name_Latin();
  return !arab.empty() && (latin.empty() || arab == latin);
}

// For a single field the language asked for is ignored and the second language's buffer is
// returned, so both languages read and write one value.
O_Value* O_PreComboBox::Get_Buffer(T_Language language) const {
  return O_Basic_caption_Control::Get_Buffer(Single_Field() ? Other_Lang(First_Lang()) : language);
}

O_Value* O_PreComboBox::Get_Swap_Value(T_Language language) const {
  return O_Basic_caption_Control::Get_Swap_Value(Single_Field() ? Other_Lang(First_Lang()) : language);
}

// Appends the row without touching the inner list, so a loader can add many rows and pay for one
// Refresh_Lists at the end. The caption id stays empty.
int O_PreComboBox::Add_raw_Item(const std::string& buffer_arabic, const std::string& buffer_latin,
                                const std::string& arabic, const std::string& latin, O_Plain_Object* obj) {
  return f_items.Append({buffer_arabic, buffer_latin, arabic, latin, {}, obj});
}

// Both stored values are empty, so Buffer2Screen selects this item for an empty value.
int O_PreComboBox::Add_raw_empty_Item() {
  return Add_raw_Item({}, {}, "بدون", "None");
}

int O_PreComboBox::Add_Item(const std::string& buffer_arabic, const std::string& buffer_latin,
                            const std::string& arabic, const std::string& latin) {
  const int index = Add_raw_Item(buffer_arabic, buffer_latin, arabic, latin);
  Refresh_Lists();
  return index;
}

int O_PreComboBox::Add_item_row(const std::string& buffer, const std::string& arabic, const std::string& latin) {
  return Add_Item(buffer, buffer, arabic, latin);
}

void O_PreComboBox::Insert_Item(int index, const std::string& buffer_arabic, const std::string& buffer_latin,
                                const std::string& arabic, const std::string& latin) {
  // The row is written at the index Insert_Empty returns, which need not be the one asked for.
  index = f_items.Insert_Empty(index);
  f_items.Set_Row(index, {buffer_arabic, buffer_latin, arabic, latin, {}, nullptr});
  // The value held keeps its item, wherever that moved.
  Refresh_Lists();
}

// An index outside the list is ignored. When the deleted item held the current value, the refresh
// finds no item for it and shows no choice, but the buffers keep the value.
void O_PreComboBox::Delete_Item(int index) {
  if (!f_items.Valid(index)) return;
  f_items.Erase(index);
  Refresh_Lists();
}

void O_PreComboBox::Delete_By_Refrence(std::string_view ref) {
  Delete_Item(f_items.Reference_Index(ref));
}

// The value buffers are left alone, so a reload that ends in Refresh_Lists selects the held value
// again if one of the new items stores it.
void O_PreComboBox::clear_Lists() {
  f_items.Clear();
  if (f_combo) f_combo->clear_items();
}

void O_PreComboBox::Items_Count(int n) {
  if (n == 0) {
    clear_Lists();
    return;
  }
  // A negative count and the present count change nothing; zero was handled above as a full clear.
  if (n < 0 || n == Items_Count()) return;
  f_items.Fit(n);
  assign_Combo_Items();
  if (f_combo && !Is_Loading() && Selected_Item() >= n) DoBuffer2Screen(Language());
}

void O_PreComboBox::Items_Arabic(const T_Strings& lines) {
  f_items.Assign(f_items.f_arabic, lines);
  assign_Combo_Items();
}

void O_PreComboBox::Items_Latin(const T_Strings& lines) {
  f_items.Assign(f_items.f_latin, lines);
  assign_Combo_Items();
}

// Changing the stored values keeps the chosen position: the held value is not matched again
// against the new column, here or in Items_Buffer_Latin.
void O_PreComboBox::Items_Buffer_Arabic(const T_Strings& lines) {
  f_items.Assign(f_items.f_buffer_arabic, lines);
  assign_Combo_Items();
}

void O_PreComboBox::Items_Buffer_Latin(const T_Strings& lines) {
  f_items.Assign(f_items.f_buffer_latin, lines);
  assign_Combo_Items();
}

int O_PreComboBox::Get_Value_Index(T_Language language, std::string_view text) const {
  return f_items.Value_Index(language == Get_Lang1(), text);
}

// Any negative index is stored as -1. An index at or past the count is refused before the list is
// touched, so no change event fires for it.
void O_PreComboBox::Selected_Item(int index) {
  if (!f_combo || index == Selected_Item() || index >= Items_Count()) return;
  f_combo->set_item_index(index < 0 ? -1 : index);
  Selection_Changed();
}

// The buffers are filled before the event, so a handler that reads the control's value gets the
// new one.
void O_PreComboBox::Selection_Changed() {
  DoScreen2Buffer();
  Fire_Change();
}

void O_PreComboBox::assign_Combo_Items() {
  if (!f_combo) return;
  // Replacing the texts can lose the choice, so the position is remembered and put back. A
  // position that no longer exists is not restored: 4 in a list cut to 3 items is dropped.
  const int selected = f_combo->item_index();
  f_combo->set_items(f_items.Shown(Language() == Get_Lang1()));
  if (selected < Items_Count()) f_combo->set_item_index(selected);
}

void O_PreComboBox::Refresh_Lists() {
  if (!f_combo) return;
  // The order matters: the catalogue may replace item texts, so it runs before they are copied to
  // the inner list, and the choice is made last, on the finished list.
  Set_Caption_Text();
  assign_Combo_Items();
  // New items change no value: what shows is the item of the value held (none when no item holds it).
  DoBuffer2Screen(Language());
}

void O_PreComboBox::Clear_Data() {
  O_Basic_caption_Control::Clear_Data();
  // The emptied value shows as the item that stores it (a "None" item), or as no choice at all: a
  // first item shown while the value is empty would be saved as empty all the same.
  DoBuffer2Screen(Language());
}

std::string O_PreComboBox::text_caption() const {
  return Language() == Get_Lang1() ? atext_caption() : ltext_caption();
}

void O_PreComboBox::List_Width(int width) {
  if (!f_combo) return;
  // With a non-zero direction the list sits at the right edge, one pixel in: a control 300 wide
  // and a list of 100 give a left of 199. Otherwise it starts at 1.
  const int left = F_Direction != 0 ? this->width() - width - 1 : 1;
  f_combo->set_bounds(left, f_combo->top(), width, f_combo->height());
}

void O_PreComboBox::Edit_Color(platform::Color c) {
  if (!f_combo || f_combo->color() == c) return;
  f_combo->set_color(c);
  invalidate();
}

platform::Color O_PreComboBox::Edit_Color() const {
  return f_combo ? f_combo->color() : platform::clNone;
}

void O_PreComboBox::Language(T_Language language) {
  // The base call comes first: the direction, the item texts and the layout below are taken from
  // the state it leaves.
  O_Basic_caption_Control::Language(language);
  if (!f_combo) return;
  f_combo->set_bidi_mode(F_Direction == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  const int selected = f_combo->item_index();
  f_combo->clear_items();
  f_combo->set_items(f_items.Shown(Language() == Get_Lang1()));
  // The choice is carried over by position, which works because both languages are columns of the
  // same rows.
  f_combo->set_item_index(selected < Items_Count() ? selected : -1);
  Adjust_Layout();
}

void O_PreComboBox::Set_Caption_Text() {
  // At design time, or when the session does not use catalogue captions, the texts stay as they
  // were set.
  if (Is_Design_Time()) return;
  if (get_session_params(session_id()).Use_Caption_Text() == LOGIC_FALSE) return;
  O_Basic_caption_Control::Set_Caption_Text();
  f_items.Catalogue_Texts();
}

void O_PreComboBox::Ctrl_Mode(T_Control_Mode mode) {
  if (mode == O_Basic_caption_Control::Ctrl_Mode()) return;
  O_Basic_caption_Control::Ctrl_Mode(mode);
  if (!f_combo) return;
  // fresh has to live as long as defaults, since the reference may point to the object it holds.
  std::unique_ptr<O_Defaults> fresh;
  const O_Defaults& defaults = Defaults_Or(fresh);
  // The mode is read back instead of using the argument, so the look follows the mode the base
  // class ended up with.
  const M now = O_Basic_caption_Control::Ctrl_Mode();
  if (now == M::CONTROL_IS_UNKNOWN) return;
  f_combo->set_visible(true);
  if (Is_Edited(now)) {
    f_combo->set_enabled(true);
    Edit_Color(defaults.Edit_Color);
  } else if (Is_Displayed(now)) {
    f_combo->set_enabled(false);
    Edit_Color(defaults.Disable_Edit_Color);
  } else {
    f_combo->set_visible(false);
    Edit_Color(platform::clYellow);
  }
}

void O_PreComboBox::Apply_Defaults() {
  O_Basic_caption_Control::Apply_Defaults();
  if (!f_combo) return;
  std::unique_ptr<O_Defaults> fresh;
  const O_Defaults& defaults = Defaults_Or(fresh);
  if (F_UseDefaults)
    set_font_from_text(f_combo->font(), defaults.Edit_Font_astext);
  else
    f_combo->font().assign(font());
  // Scaling follows the choice of font, because setting the font afterwards would undo the scaled
  // size.
  if (Screen_Ratio_Y() != 1)
    f_combo->font().set_size(Round_Half_Even(f_combo->font().size() * Screen_Ratio_Y()));
  if (F_UseDefaults) {
    const M now = O_Basic_caption_Control::Ctrl_Mode();
    if (Is_Edited(now)) Edit_Color(defaults.Edit_Color);
    if (Is_Displayed(now)) Edit_Color(defaults.Disable_Edit_Color);
  }
  invalidate();
}

void O_PreComboBox::Load_From_Dict() {
  std::vector<O_Item_Row> rows;
  // The rows are collected before anything is cleared, so the answer ldNothing leaves the present
  // items in place. ldBind passes the work to the base class.
  switch (List_Dict_Rows(*this, Items_Count(), rows)) {
    case T_List_Dict_Answer::ldBind:
      O_Basic_caption_Control::Load_From_Dict();
      return;
    case T_List_Dict_Answer::ldNothing:
      return;
    case T_List_Dict_Answer::ldRows:
      break;
  }
  Items_Count(0);
  for (const O_Item_Row& row : rows) Add_raw_Item(row.buffer_arabic, row.buffer_latin, row.arabic, row.latin);
  Refresh_Lists();
}

void O_PreComboBox::Buffer2Screen(T_Language language) {
  if (!f_combo) return;
  // One value means the Latin buffer matched against the Latin stored values, whatever language is
  // shown. A missing buffer counts as empty text, which selects an item storing an empty value if
  // there is one.
  const bool single = Single_Field() || !Two_Values();
  const O_Value* buffer = single ? LValue() : Get_Buffer(language);
  const std::string text = buffer ? buffer->Text() : std::string();
  const int index = f_items.Exact_Index(single ? false : language == Get_Lang1(), text);
  // A value no item stores stays in the buffers as loaded; nothing is shown chosen, so a save
  // writes back the value that was read.
  f_combo->set_item_index(index);
}

void O_PreComboBox::Screen2Buffer() {
  const int index = Selected_Item();
  // With no item chosen the buffers are left untouched. This is what preserves a loaded value that
  // no item stores.
  if (!f_items.Valid(index)) return;
  const O_Item_Row row = f_items.Row(index);
  if (Single_Field() || !Two_Values()) {
    // Both buffers get the Latin stored value, so an item storing "A1" and "L1" writes "L1" to
    // each. The two pointers may name one object, which is then written once.
    if (F_AValue && F_AValue.get() != F_LValue.get()) F_AValue->Text(row.buffer_latin);
    F_LValue->Text(row.buffer_latin);
    return;
  }
  if (F_AValue) F_AValue->Text(row.buffer_arabic);
  F_LValue->Text(row.buffer_latin);
}

void O_PreComboBox::ChangeScale(int m, int d) {
  const int old_width = width();
  O_Basic_caption_Control::ChangeScale(m, d);
  // The bounds are scaled here only if the base call left the width alone. Otherwise 3/2 would be
  // applied twice, taking a width of 100 to 225 instead of 150. A zero divisor is refused.
  if (m == d || d == 0 || width() != old_width) return;
  set_bounds(Scale_Half_Even(left(), m, d), Scale_Half_Even(top(), m, d), Scale_Half_Even(width(), m, d),
             Scale_Half_Even(height(), m, d));
}

void O_PreComboBox::Keep_Choice_Keys(std::uint16_t& key, platform::ShiftState shift) const {
  // The comparison is exact: Alt+Down passes, while Alt+Shift+Down is cleared like a plain Down.
  const bool alt_alone = shift.keys() == platform::ShiftState(platform::Shift::ssAlt);
  if (F_Disable_Selected_Keys == LOGIC_TRUE && !alt_alone && f_combo && !f_combo->dropped_down() &&
      (key == platform::vk::kUp || key == platform::vk::kDown))
    key = 0;
}

void O_PreComboBox::key_down(std::uint16_t& key, platform::ShiftState shift) {
  Keep_Choice_Keys(key, shift);
  if (key == 0) return;
  O_Basic_caption_Control::key_down(key, shift);
}

// ---------------------------------------------------------------------------------------------
// O_ComboBox

void O_ComboBox::Load_Data(std::string_view filter, std::string_view arabic_flds, std::string_view latin_flds) {
  // The event runs before the source is looked up, so what its handler changes on the control can
  // still affect the load.
  if (Load_Data_Event) Load_Data_Event(*this);
  std::string condition;
  O_Table_Info* table = Choice_Source(*this, filter, condition);
  // Without a table the present items stay, as nothing has been cleared yet.
  if (!table) return;
  Items_Count(0);
  // The "None" item stores empty text in the form the control's format gives it, which need not be
  // an empty string.
  const std::string none_value = Format().Adjust_Format_Text("");
  Add_raw_Item(none_value, none_value, " بدون ", " None ");
  for (const O_Item_Row& row : Table_Rows(session_id(), table, condition, arabic_flds, latin_flds))
    f_items.Append(row);
  Refresh_Lists();
}

void O_ComboBox::Load_Data_Form_Master_table() {
  const O_Table_Info* table = Master_Table_Info();
  if (table == nullptr) return;
  O_CustomControl* source = Main_Control() != nullptr ? Main_Control() : this;
  // The filter event runs first because its handler may set the F_valid_Filter read on the next
  // line.
  source->Do_Filter_Event();
  std::string condition = source->F_valid_Filter;
  if (max_levels() > 1) {
    // The joining And is added only after a filter that is not blank; otherwise the condition
    // would start with it.
    if (!Trim_Text(condition).empty()) condition += " And ";
    condition += " DETAILED = " + Sql_Literal("1") + " ";
  }
  const O_Dict* dict = Dictionary();
  Load_Combo_From_Dict_Table(*this, table, Master_FldName(), dict, condition);
  const std::string none_value = Format().Adjust_Format_Text("");
  // Inserted after the load so that it stands before the rows. Every row moves down by one, and
  // the refresh inside Insert_Item selects the held value at its new position.
  Insert_Item(0, none_value, none_value, "بدون", "None");
}

}  // namespace zyl
