/*
 * Builds and runs the small dialog that edits one menu item's Arabic and Latin captions and its
 * bar flag. Edit_Menu_Attribute drives it: it makes the form, hands it the item through Edit_Item,
 * opens it, then reads Saved and frees it. Start_Form copies the item into the controls, and Save
 * copies them back and writes the row. The form works directly on the caller's item through
 * f_item, so that item must outlive the form.
 */
#include "shell/menu_attribute.h"

#include "controls/choice_controls.h"
#include "controls/text_edit.h"
#include "dictionary/menus.h"
#include "dictionary/users.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "shell/active_menu.h"

namespace zyl {

namespace {

constexpr T_Result kAttr_Admin_Only = -1101;
constexpr int kAttr_Width = 460, kAttr_Margin = 12, kAttr_Row = 32;

}  // namespace

TO_Menu_Attribute::TO_Menu_Attribute(platform::Component* owner) : o_preForm(owner) {
  auto* prop = new O_IFFrmProp(this);
  prop->Id("O_MENU_ATTRIBUTE");
  prop->Caption().Assign("مواصفات القائمة", "Menu Property");
  prop->Language(O_Main_Data().Current_Language);
  Title().Assign("مواصفات القائمة", "Menu Property");
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_position(platform::Position::poScreenCenter);
  f_caption = new O_Text_EDIT(this);
  f_caption->set_name("MENU_CAPTION");
  f_caption->ID("MENU_CAPTION");
  f_caption->set_parent(this);
  f_caption->Caption().Assign("وصف القائمة", "Menu Caption");
  f_caption->Put_Caption_Width(110);
  f_caption->SizeInChar(100);
  f_in_bar = new O_CHECKBOX(this);
  f_in_bar->set_name("IN_BAR");
  f_in_bar->ID("IN_BAR");
  f_in_bar->set_parent(this);
  f_in_bar->Caption().Assign("توضع في الشريط", "in Bar");
  // The handler keeps its own copy of run, because the parameter is gone by the time a click
  // arrives.
  auto button = [this](const char* name, const char* atext, const char* ltext, std::function<void()> run) {
    auto* b = new platform::PushButton(this);
    b->set_name(name);
    b->set_parent(this);
    b->set_text(Language() == T_Language::ARABIC ? atext : ltext);
    b->on_click = [run](platform::Component&) { run(); };
    return b;
  };
  auto* save = button("Save_btn", "&حفظ", "&Save", [this] { Save(); });
  auto* cancel = button("Cancel_btn", "&إلغاء", "C&ancel", [this] { Cancel(); });
  const bool rtl = Language() == T_Language::ARABIC;
  const int inner = kAttr_Width - 2 * kAttr_Margin, w = 100;
  f_caption->set_bounds(kAttr_Margin, kAttr_Margin, inner, 21);
  // Arabic mirrors the row from the right edge: the box starts at 460 - 12 - 200 = 248, otherwise
  // at the margin, 12.
  f_in_bar->set_bounds(rtl ? kAttr_Width - kAttr_Margin - 200 : kAttr_Margin, kAttr_Margin + kAttr_Row, 200, 21);
  save->set_bounds(rtl ? kAttr_Width - kAttr_Margin - w : kAttr_Margin, kAttr_Margin + 2 * kAttr_Row + 6, w, 28);
  cancel->set_bounds(rtl ? kAttr_Width - 2 * kAttr_Margin - 2 * w : 2 * kAttr_Margin + w, kAttr_Margin + 2 * kAttr_Row + 6, w, 28);
  // The buttons end at 12 + 2 * 32 + 6 + 28 = 110; the height of 122 leaves one margin below them.
  set_client_size(kAttr_Width, kAttr_Margin * 2 + 2 * kAttr_Row + 34);
}

void TO_Menu_Attribute::Edit_Item(O_Menu_Item* item, std::string_view main_menu_id) {
  f_item = item;
  f_main_menu_id = std::string(main_menu_id);
}

// Fills the controls from f_item, so Edit_Item has to come first; without an item they stay as
// they were.
void TO_Menu_Attribute::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  // Reset here so that closing the window by any way other than a successful Save reports nothing
  // saved.
  Saved = LOGIC_FALSE;
  if (f_item == nullptr) return;
  f_caption->AText(Menu_Item_ACaption(*f_item));
  f_caption->LText(Menu_Item_LCaption(*f_item));
  // A plain O_Menu_Item has no bar flag: the box shows unticked, and Save ignores it.
  const auto* active = dynamic_cast<const O_Active_Menu_Item*>(f_item);
  f_in_bar->Checked(active != nullptr && active->In_Bar == LOGIC_TRUE);
}

void TO_Menu_Attribute::Save() {
  if (f_item == nullptr) return Finish(platform::mrCancel);
  // The row changes the menu of every user of the company.
  if (Current_User().Is_Admin() != LOGIC_TRUE) {
    Show_Error(Language(), kAttr_Admin_Only);
    return;
  }
  f_item->ACaption = f_caption->AText();
  f_item->LCaption = f_caption->LText();
  if (auto* active = dynamic_cast<O_Active_Menu_Item*>(f_item))
    active->In_Bar = f_in_bar->Checked() ? LOGIC_TRUE : LOGIC_FALSE;
  // Takes its values from the item, which is why the controls are copied into it first.
  const T_Result r = Save_Menu_Row(session_id(), Owner_Module_Id(), f_main_menu_id, *f_item);
  if (r != 0) {
    // The item keeps its new texts in this session; the error says the row was not written.
    Show_Error(Language(), r);
    return;
  }
  Saved = LOGIC_TRUE;
  Finish(platform::mrOk);
}

void TO_Menu_Attribute::Cancel() {
  Saved = LOGIC_FALSE;
  Finish(platform::mrCancel);
}

// A modal form ends through its result; a form shown otherwise has no one waiting for that and is
// closed directly.
void TO_Menu_Attribute::Finish(int modal_result) {
  if (modal())
    set_modal_result(modal_result);
  else
    close();
}

T_Logic Edit_Menu_Attribute(std::string_view session_id, std::string_view owner_module_id, O_Menu_Item& item,
                            std::string_view main_menu_id, T_Language language, std::string* acaption,
                            std::string* lcaption) {
  auto* form = new TO_Menu_Attribute(&platform::Application::instance());
  form->set_name("O_MENU_ATTRIBUTE");
  form->Complete_Creation();
  form->release_On_Close(false);  // freed here once it closed
  form->session_id(session_id);
  form->Owner_Module_Id(owner_module_id);
  form->Language(language);
  form->Edit_Item(&item, main_menu_id);
  form->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  // Saved and the captions live in the form, so they are read before the delete; the caller's
  // strings change only after a save, and either pointer may be null.
  const T_Logic saved = form->Saved;
  if (saved == LOGIC_TRUE) {
    if (acaption != nullptr) *acaption = form->Caption_Edit()->AText();
    if (lcaption != nullptr) *lcaption = form->Caption_Edit()->LText();
  }
  delete form;
  return saved;
}

}  // namespace zyl
