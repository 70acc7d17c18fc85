/*
 * Moves values between an edit box and its buffer, and keeps a name label in step with the code.
 * Buffer2Screen and Screen2Buffer are the two directions, with a separate path for passwords;
 * DoValidate normalises the code, runs the base check and redraws. In o_id_edit, filling, fetching
 * and accepted validation lead to Names_From_Flds, which sets both names and lets Show_Name
 * display the one for the current language. The control's own master row, f_ctrl_flds, is what
 * these steps share: get_ctrl_flds stores it, and Names_From_Flds reads it when given null.
 */
#include "controls/dict_edit.h"

#include <algorithm>

#include "database/fields.h"
#include "controls/form_services.h"
#include "controls/level_dialogs.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "foundation/code_format.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// O_EDIT

O_EDIT::O_EDIT(platform::Component* owner) : O_PreEDIT(owner) {
  Data_Type(T_Data_Type::IS_TEXT);
  Decimals(0);
  SizeInChar(100);
}

void O_EDIT::Ctrl_Mode(T_Control_Mode mode) {
  if (O_CustomControl* client = Client_Control()) {
    client->Ctrl_Mode(mode);
    return;
  }
  // Read before the base call, because Password_Mode looks at F_Mode, which that call may change.
  const bool was_password = Password_Mode();
  O_PreEDIT::Ctrl_Mode(mode);
  // Entering or leaving password mode forgets the typed text and redraws, so what one mode showed
  // does not linger in the other.
  if (was_password != Password_Mode()) {
    f_password_changed = false;
    f_typed_password.clear();
    DoBuffer2Screen(Language());
  }
}

// The letter case of typing follows whether the dictionary has a table; F_Case_Sensitive acts
// later, in DoValidate.
void O_EDIT::Load_From_Dict() {
  O_PreEDIT::Load_From_Dict();
  edit_->set_char_case(F_Dict && F_Dict->Table_Info() ? platform::EditCharCase::ecUpperCase
                                                      : platform::EditCharCase::ecNormal);
}

void O_EDIT::Button_Visible(bool visible) {
  O_PreEDIT::Button_Visible(visible);
  if (visible) Set_Button_Glyph(F_Button, "SEARCH");
  invalidate();
}

void O_EDIT::Init_Data() {
  f_password_changed = false;
  f_typed_password.clear();
  O_PreEDIT::Init_Data();
}

void O_EDIT::Compose_Level_Code() {
  // All three must hold: a format of at least two levels, a key control (positive key order) and
  // an editable box. A one-level code has no father to choose.
  if (Format().Max_levels() < 2 || F_Key_Order <= 0 || Is_Editable() != LOGIC_TRUE) return;
  Show_Level_Data(*this);
}

void O_EDIT::Compose_Code() {
  if (Format_Type() == T_Format_Type::ftSegmented) {
    // A segmented code may be composed even where it is only shown (its search is allowed there too).
    if (!Search_Allowed()) return;
    // The form's key is composed in the segment dialog the data-entry form keeps for it.
    O_Form_Services* form = F_Key_Order > 0 ? Get_Parent_Abs_Form(this) : nullptr;
    TSegment_Data* kept = form != nullptr ? form->Segments_Data_Form() : nullptr;
    // Without a kept dialog the general one is used. A kept one opens only for the control it
    // belongs to, and gets the language and current code before show_modal, so that it starts from
    // what the box holds.
    if (kept == nullptr) {
      Show_Segment_Data(*this);
    } else if (kept->Parent_Ctrl() == this) {
      kept->Language(Language());
      kept->Copy_Ctrl2Segments();
      kept->show_modal();
    }
    return;
  }
  if (Is_Editable() != LOGIC_TRUE || Format().Max_levels() < 2) return;
  Show_Level_Seg_Data(*this);
}

void O_EDIT::Buffer2Screen(T_Language language) {
  if (Password_Mode()) {
    // Only what the user typed is ever shown (as stars); a stored value is a hash.
    O_Value* v = asValue();
    const std::string held = v ? v->AsText() : std::string();
    // A buffer that differs from the typed text was written by something else, such as a load, so
    // the typing no longer counts. After typing "abc" both hold "abc", and a redraw leaves the box
    // alone.
    if (!f_password_changed || held != f_typed_password) {
      f_password_changed = false;
      f_typed_password.clear();
      // Emptying the box can itself report a text change. The flag makes Screen2Buffer ignore it;
      // otherwise the stored value would be overwritten with an empty text and marked as a new
      // password.
      f_clearing_password = true;
      edit_->Set_Text("");
      f_clearing_password = false;
    }
    return;
  }
  const std::string text = Screen_Text(Language());
  // An empty code is held as its format's empty code ("0-00-000-0000", "00000000": what the
  // comparisons and the save expect), but the box shows it empty, the mask's places free to type.
  if (Empty_text(text)) {
    edit_->Set_Text("");
    return;
  }
  edit_->Set_Text(max_levels() < 2 ? text : Format().Adjust_Format_Text(text));
}

void O_EDIT::Screen2Buffer() {
  O_Value* v = asValue();
  if (!v) return;
  if (Password_Mode()) {
    if (f_clearing_password) return;
    // The typed text and the flag are set before the buffer is written, so a redraw caused by the
    // write finds both equal and does not empty the box while the user types.
    f_typed_password = edit_->text();
    f_password_changed = true;
    v->AsText(f_typed_password);
    return;
  }
  v->AsText(Format().Adjust_Format_Text(edit_->text()));
}

T_Logic O_EDIT::DoValidate() {
  if (F_Dict && F_Case_Sensitive == LOGIC_FALSE && !Password_Mode()) {
    // The upper-casing is no change of the user's: neither the value nor the buffer events fire.
    const Notify_Event on_value = std::move(OnChangeValue);
    const Notify_Event on_buffer = std::move(OnChangeBuffer);
    // A moved-from handler is not certain to be empty, so both are set to null explicitly before
    // the value is touched.
    OnChangeValue = nullptr;
    OnChangeBuffer = nullptr;
    if (O_Value* v = asValue()) {
      const std::string text = v->AsText();
      const std::string upper = Upper_Text(text);
      // Written only when it differs: "ab1" becomes "AB1", while "AB1" is left untouched. This
      // comes before the base check, so that the check sees the upper-cased code.
      if (upper != text) v->AsText(upper);
    }
    OnChangeValue = on_value;
    OnChangeBuffer = on_buffer;
  }
  const T_Logic ok = O_PreEDIT::DoValidate();
  // The code as held: a typed "1" shows as "1-00-000-0000" once left (an empty code stays empty).
  if (!Password_Mode() && value_is_code()) DoBuffer2Screen(Language());
  // Segments are copied to the form's additional controls only after full acceptance (LOGIC_TRUE),
  // and only on a data-entry form.
  if (ok == LOGIC_TRUE) {
    if (O_Form_Services* form = Get_Parent_Abs_Form(this); form != nullptr && form->Main_Form().Is_DE_Form())
      form->Main_Form().Copy_Segments2Additional(*this);
  }
  return ok;
}

// ---------------------------------------------------------------------------------------------
// o_id_edit

o_id_edit::o_id_edit(platform::Component* owner) : O_EDIT(owner) {
  f_name_label = new platform::Label(this);
  f_name_label->set_parent(this);
  f_name_label->set_auto_size(false);
  f_name_label->set_transparent(true);
  f_name_label->set_alignment(platform::Alignment::taLeftJustify);
  f_name_label->set_layout(platform::TextLayout::tlCenter);
  f_name_width = 100;
  set_width(250);
  Adjust_Edit_Width();
}

void o_id_edit::name_atext(std::string_view text) {
  f_name_atext = std::string(text);
  Show_Name();
}

void o_id_edit::name_ltext(std::string_view text) {
  f_name_ltext = std::string(text);
  Show_Name();
}

const std::string& o_id_edit::name_astext() const {
  return Language() == Get_Lang1() ? f_name_atext : f_name_ltext;
}

void o_id_edit::name_astext(std::string_view text) {
  if (Language() == Get_Lang1())
    name_atext(text);
  else
    name_ltext(text);
}

void o_id_edit::Show_Name() {
  if (!f_name_label) return;
  f_name_label->set_bidi_mode(right2left() ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  f_name_label->set_text(name_astext());
  f_name_label->invalidate();
}

void o_id_edit::Language(T_Language language) {
  // The base goes first, because Show_Name picks the name by the language the control now has.
  O_EDIT::Language(language);
  Show_Name();
}

void o_id_edit::Adjust_Layout() {
  O_EDIT::Adjust_Layout();
  if (!f_name_label || !edit_) return;
  const bool left_to_right = F_Direction != 0;
  int left = 0;
  // Left to right, the label follows the box and its buttons: a box at 80, 60 wide, with one
  // button of 20 puts it at 160. Otherwise it starts at the control's left edge. The base layout
  // has to run first, since these positions are read from it.
  if (left_to_right) {
    left = edit_->left() + edit_->width();
    if (F_Button) left += F_Button->width();
    if (F_User_Button) left += F_User_Button->width();
  }
  f_name_label->set_bounds(left, edit_->top(), f_name_width, edit_->height());
}

// The name gets what the caption and box leave: 250 wide with a caption of 80 and a box of 70
// leaves 100. A box of 200 would leave -30, which becomes 0.
void o_id_edit::Put_Edit_Width(int width) {
  F_Edit_Width = width;
  f_name_width = std::max(0, this->width() - F_Caption_Width - F_Edit_Width);
}

// The reverse of Put_Edit_Width: the name's width is fixed and the box takes the rest, never below
// 0. At run time the new widths take effect at the next Adjust_Layout.
void o_id_edit::Set_Name_Width(int width) {
  f_name_width = std::max(0, width);
  F_Edit_Width = std::max(0, this->width() - F_Caption_Width - f_name_width);
  if (Is_Design_Time()) Adjust_Layout();
}

void o_id_edit::Init_Data() {
  f_name_atext.clear();
  f_name_ltext.clear();
  Show_Name();
  O_EDIT::Init_Data();
}

void o_id_edit::Names_From_Flds(const O_Flds* record) {
  if (!record) record = f_ctrl_flds.get();
  if (!record) return;
  std::string afld = f_name_afld_name, lfld = f_name_lfld_name;
  // With ectFld the field names set on the control are kept; otherwise the dictionary's columns
  // may replace them. Level, date and detailed each have one column, so both names read the same
  // one.
  if (F_name_External_Ctrl_Type != T_External_Ctrl_Type::ectFld && F_Dict) {
    switch (F_External_Ctrl_Type) {
      case T_External_Ctrl_Type::ectName:
        afld = F_Dict->Name_AFld_Name;
        lfld = F_Dict->Name_LFld_Name;
        break;
      case T_External_Ctrl_Type::ectLevel: afld = lfld = F_Dict->Level_Fld_name; break;
      case T_External_Ctrl_Type::ectDate: afld = lfld = F_Dict->Date_Fld_Name; break;
      case T_External_Ctrl_Type::ectDetailed: afld = lfld = F_Dict->Detailed_Fld_Name; break;
      default: break;
    }
  }
  if (F_Dict) {
    if (afld.empty()) afld = F_Dict->Name_AFld_Name;
    if (lfld.empty()) lfld = F_Dict->Name_LFld_Name;
    // The code's own names: a code kept with the other pair of names only is named by those.
    if (!(afld + lfld).empty() && afld == F_Dict->Name_AFld_Name && lfld == F_Dict->Name_LFld_Name) {
      get_dict_row_names(F_Dict, *record, f_name_atext, f_name_ltext);
      Show_Name();
      return;
    }
  }
  // A field name that is still empty leaves the earlier name as it was instead of blanking it.
  if (!afld.empty()) f_name_atext = record->get_text(afld);
  if (!lfld.empty()) f_name_ltext = record->get_text(lfld);
  Show_Name();
}

T_Result o_id_edit::Fill_From_Flds(const O_Flds* record) {
  const T_Result result = O_EDIT::Fill_From_Flds(record);
  if (result != 0) return result;
  // The record's names are those of its key (or of the name field bound to this box); any other code
  // it holds (an account's cost centre) is named by that code's own row.
  if (!record || !F_Dict || F_Key_Order != 0 || F_name_External_Ctrl_Type == T_External_Ctrl_Type::ectFld) {
    Names_From_Flds(record);
    return result;
  }
  O_Flds row;
  if (Empty_Data() != LOGIC_TRUE && read_dict_code_row(F_Dict, AsText(), "", F_Disable_Prefix, row) == 0)
    f_ctrl_flds->Assign(row);
  // The local row is passed even when nothing was read, because null would make Names_From_Flds
  // fall back on f_ctrl_flds, which may still hold the previous code's row.
  Names_From_Flds(&row);
  return result;
}

// On success the fetched row is kept before the names are taken, as the null argument makes them
// come from it. On failure the kept row and the names are not touched here.
T_Result o_id_edit::get_ctrl_flds(O_Flds& record) {
  const T_Result result = O_EDIT::get_ctrl_flds(record);
  if (result == 0) {
    f_ctrl_flds->Assign(record);
    Names_From_Flds(nullptr);
  }
  return result;
}

T_Logic o_id_edit::DoValidate() {
  const T_Logic ok = O_EDIT::DoValidate();
  // Any answer but LOGIC_FALSE refreshes the names, a looser test than the LOGIC_TRUE that O_EDIT
  // requires for copying segments.
  if (ok != LOGIC_FALSE && F_Validate_Foreign == LOGIC_TRUE) Names_From_Flds(nullptr);
  return ok;
}

void o_id_edit::paint(platform::Canvas& canvas) {
  O_EDIT::paint(canvas);
  // The frame is drawn after the base has painted, so it is not covered; a name width of 0 leaves
  // nothing to frame.
  if (!f_name_label || !f_name_label->parent() || f_name_width <= 0) return;
  canvas.brush().color = platform::clBlack;
  canvas.frame_rect(f_name_label->bounds_rect());
}

}  // namespace zyl
