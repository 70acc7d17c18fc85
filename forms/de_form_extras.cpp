// Smaller commands of the definition form: the new-key button, the data-security form of the record
// on the form, and the form window sent to the printer.

#include <filesystem>
#include <system_error>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "controls/form_services.h"
#include "grids/custom_grid.h"
#include "grids/grid_extra_cols.h"
#include "foundation/file_names.h"
#include "controls/pre_edit.h"
#include "controls/search_lookup.h"
#include "dictionary/dict_entry.h"
#include "forms/record_locks.h"
#include "forms/toolbars.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/menus.h"
#include "database/sessions.h"
#include "dictionary/perms.h"
#include "forms/additional_data.h"
#include "forms/distr_header.h"
#include "dictionary/extra_data.h"
#include "dictionary/module_config.h"
#include "forms/data_security_form.h"
#include "forms/images_form.h"
#include "forms/de_grid_view.h"
#include "controls/pictures.h"
#include "forms/de_form.h"
#include "forms/form_notify_hook.h"
#include "forms/frm_file.h"
#include "forms/template_form.h"
#include "foundation/enums.h"
#include "platform/ui/pages.h"
#include "platform/ui/printer.h"

namespace zyl {

// Carries out the form's secondary commands and manages the sub-forms behind them. The sub-forms
// are held through references, made when first needed, registered with Add_Sub_Form and taken out
// of that registration before they are deleted. Commands about the stored record identify it by a
// dictionary id and the key's text, taking the key's own dictionary first and the form's when that
// is empty. Bind_Extra_Buttons ties the buttons to these commands, while Set_Activation_Buttons
// and the Create methods decide which of them are offered. The additional-data and distribution
// sub-forms can move their controls onto tabs of the form, and they are filled whenever a record
// is copied to the header.
void O_DEForm::Hide_New_Key_Btn() {
  if (!in_hidden_state()) Hide_Button("SYS_BTN_NEW_KEY");
}

void O_DEForm::Show_New_Key_Btn() {
  if (!in_hidden_state()) Show_Button("SYS_BTN_NEW_KEY");
}

T_Result O_DEForm::Delete_Header_Data() {
  // The additions go after the header and only when its deletion succeeded, so a refused deletion
  // leaves the record's access rows and images in place.
  if (const T_Result r = O_Form::Delete_Header_Data(); r != 0) return r;
  return Delete_Record_Additions();
}

T_Result O_DEForm::Delete_Record_Additions() {
  O_Control* key = Key_Control();
  // Without a key there is nothing that additions could be stored under, which counts as success.
  if (!key) return 0;
  const std::string dict = !key->Dict_ID().empty() ? key->Dict_ID() : Dict_ID();
  const std::string code = key->AsText();
  if (const T_Result r = Delete_Record_Access(session_id(), Comp_Id(), dict, code); r != 0) return r;
  return Delete_Record_Images(session_id(), dict, code);
}

TData_Security_Form* O_DEForm::Data_Access_Form() const { return F_Data_Access_Form.get(); }

void O_DEForm::Free_Data_Access_Form() {
  TData_Security_Form* form = F_Data_Access_Form.get();
  // The order matters: the form must forget the sub-form before it is freed, or its list would
  // keep a pointer to a deleted object. Calling this with no sub-form does nothing.
  if (!form) return;
  Remove_Sub_Form(form);
  F_Data_Access_Form = nullptr;
  delete form;
}

namespace {

// A sub-form whose rows are saved and deleted with the record as lines of the definition form: made
// once, for the form's session and module, its lines added to the form's, started on the form.
template <typename F>
void Start_Lines_Sub_Form(O_DEForm& owner, platform::ComponentRef<F>& ref, std::unique_ptr<I_Form_Lines>& lines,
                          std::unique_ptr<I_Form_Lines> (*make_lines)(platform::ComponentRef<F>)) {
  auto* form = new F(nullptr);
  // Session and module are set before Complete_Creation, so that the creation steps already find
  // them.
  form->form_data().session_id = owner.session_id();
  form->form_data().owner_module_id = owner.Owner_Module_Id();
  form->Complete_Creation();
  // The reference is filled before make_lines receives its copy of it; an empty one would tie the
  // lines to no form.
  ref = form;
  if (!lines) {
    lines = make_lines(ref);
    owner.Add_Form_Lines(lines.get());
  }
  owner.Add_Sub_Form(form);
  form->Language(owner.Language());
  form->Start_Form(&owner);
}

}  // namespace

// Opens the access rows of the record on the form, after checking in turn the user's type, the
// presence of a key control and a non-empty key. A refusal is both shown to the user and returned.
T_Result O_DEForm::Show_Data_Access_Form() {
  // Asked on every use: the user's type may have changed since the form was opened.
  const T_User_Type type = get_user_module_type(session_id(), get_session_user_id(session_id()),
                                                Owner_Module_Id(), Comp_Id());
  if (!Is_Super_User_Type(type)) {
    Execute_Error(MODULE_ADMIN_ONLY);
    return MODULE_ADMIN_ONLY;
  }
  if (!F_Data_Access_Form) Start_Lines_Sub_Form(*this, F_Data_Access_Form, F_Data_Access_Lines, Make_Data_Access_Lines);
  TData_Security_Form* form = F_Data_Access_Form.get();
  form->Language(Language());
  O_Control* key = Key_Control();
  if (!key) {
    // Rows keyed by no dictionary and no code would secure nothing: none is ever written.
    Show_Msg(Language(), "The Form " + Form_Name() + " Has No Key Control",
             "The Form " + Form_Name() + " Has No Key Control");
    return EMPTY_KEY_NOT_ALLOWED;
  }
  if (key->Empty_Data() == LOGIC_TRUE) {
    Execute_Error(EMPTY_KEY_NOT_ALLOWED);
    return EMPTY_KEY_NOT_ALLOWED;
  }
  // The record is named before Load_Access reads its rows. They are read again at each opening,
  // unlike the image list, which is kept while the record stays the same.
  form->f_data_dict = !key->Dict_ID().empty() ? key->Dict_ID() : Dict_ID();
  form->f_data_code = key->AsText();
  form->set_form_data_sec_type();
  if (const T_Result r = form->Load_Access(); r != 0) {
    Execute_Error(r);
    return r;
  }
  form->Show_Form(LOGIC_FALSE, LOGIC_TRUE);
  return 0;
}

TO_Images_data* O_DEForm::Images_Form() const { return F_Images_Form.get(); }

void O_DEForm::Free_Images_Form() {
  TO_Images_data* form = F_Images_Form.get();
  if (!form) return;
  Remove_Sub_Form(form);
  F_Images_Form = nullptr;
  delete form;
}

T_Result O_DEForm::Show_Images_Form() {
  O_Control* key = Key_Control();
  if (!key) {
    Show_Msg(Language(), "The Form " + Form_Name() + " Has No Key Control",
             "The Form " + Form_Name() + " Has No Key Control");
    return EMPTY_KEY_NOT_ALLOWED;
  }
  // Images are stored under the key's text, so an empty key has no place to put them.
  if (key->Empty_Data() == LOGIC_TRUE) {
    Execute_Error(EMPTY_KEY_NOT_ALLOWED);
    return EMPTY_KEY_NOT_ALLOWED;
  }
  // Outside any transaction: a table made by an older program gains its description columns.
  if (const T_Result r = Prepare_Dict_Image_Table(session_id()); r != 0) {
    Execute_Error(r);
    return r;
  }
  if (!F_Images_Form) Start_Lines_Sub_Form(*this, F_Images_Form, F_Images_Lines, Make_Record_Images_Lines);
  TO_Images_data* form = F_Images_Form.get();
  form->Language(Language());
  if (!form->f_image_ctrl) form->f_image_ctrl = Record_Picture_Ctrl();
  const std::string dict = !key->Dict_ID().empty() ? key->Dict_ID() : Dict_ID();
  // The list accepted for this record and not saved yet stays; another record's is read.
  if (form->F_Dict_Id != dict || form->F_Key_Value != key->AsText()) {
    form->F_Dict_Id = dict;
    form->F_Key_Value = key->AsText();
    form->F_Module_Id = Owner_Module_Id();
    if (const T_Result r = form->Load_Images_From_Disk(); r != 0) {
      Execute_Error(r);
      return r;
    }
  }
  // Cleared before showing, because a LOGIC_TRUE left from an earlier opening would keep the edits
  // of a dialog that was now cancelled. Any result other than LOGIC_TRUE discards the changes.
  form->F_data_ok = LOGIC_FALSE;
  form->Show_Form(LOGIC_FALSE, LOGIC_TRUE);
  if (form->F_data_ok != LOGIC_TRUE) form->Discard_Changes();
  return 0;
}

O_Image* O_DEForm::Record_Picture_Ctrl() {
  // The first picture in control order is taken as the record's; further ones on the form are not
  // considered.
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (auto* picture = dynamic_cast<O_Image*>(Form_Controls().Get_Index(i))) return picture;
  return nullptr;
}

void O_DEForm::Bind_Record_Picture() {
  O_Image* picture = Record_Picture_Ctrl();
  // The lines are made and added once: a second call finds F_Picture_Lines set and leaves, so the
  // picture is not registered with the form twice.
  if (picture == nullptr || F_Picture_Lines) return;
  // The lines get a function instead of fixed values, because the record changes while the binding
  // stays. It fills in the current dictionary and key, or returns false when no stored record is
  // on the form.
  F_Picture_Lines = Make_Record_Picture_Lines(picture, [this](std::string& dict_id, std::string& key) {
    O_Control* key_ctrl = Key_Control();
    if (key_ctrl == nullptr || RecExist() != LOGIC_TRUE) return false;
    dict_id = !key_ctrl->Dict_ID().empty() ? key_ctrl->Dict_ID() : Dict_ID();
    key = key_ctrl->AsText();
    return true;
  });
  Add_Form_Lines(F_Picture_Lines.get());
}

T_Result O_Form::Send_Form2Printer(platform::Printer* printer) {
  // A printer passed in is used as it is; the check for an installed printer applies only to the
  // default one. The result is 0 when printing succeeded and -1 otherwise.
  platform::Printer& target = printer ? *printer : platform::Printer::instance();
  if (!printer && !platform::Printer::installed()) return -1;
  target.set_title(Title().Get(Language()));
  return target.print_control(*this) ? 0 : -1;
}

}  // namespace zyl

// ---------------------------------------------------------------------------------------------
// Toolbar rules of a start, the code tree and the forms list

namespace zyl {

T_Result O_DEForm::Show_Code_Tree() {
  O_Control* key = Key_Control();
  if (!key) return -1;
  return Show_Fire_Tree_Search(*key);
}

void O_DEForm::Set_Tree_Btn() {
  // Hidden first and shown again only for a dictionary of more than one level; a missing key or
  // dictionary leaves it hidden.
  Hide_Button("BTN_SHOW_TREE");
  O_Control* key = Key_Control();
  O_Dict* dict = key ? key->Dictionary() : nullptr;
  if (dict && dict->max_levels() > 1) Show_Button("BTN_SHOW_TREE");
}

void O_DEForm::Set_DE_Grid_Btn() {
  std::error_code ec;
  // With the error code given, a path that cannot be examined counts as a missing file instead of
  // throwing.
  bool show = std::filesystem::exists(Get_DE_Grid_Ini_File_Name(), ec);
  // The file alone decides when the key has no dictionary. With one, the dictionary must also be
  // dtBasic.
  if (show)
    if (O_Control* key = Key_Control(); key && key->Dictionary())
      show = key->Dictionary()->Status == T_Dict_Status::dtBasic;
  if (show)
    Show_Button("SYS_BTN_DE_GRID");
  else
    Hide_Button("SYS_BTN_DE_GRID");
}

void O_DEForm::Add_Grid_Ini_Menu() {
  const O_Control* key = Key_Control();
  // A form without a key dictionary still gets the menu entry; only a dictionary of another status
  // withholds it.
  if (key && key->Dictionary() && key->Dictionary()->Status != T_Dict_Status::dtBasic) return;
  Add_Popup_separator("SEPARATOR_DE_15");
  Add_Popup_Menu("CREATE_GRID_INI_FILE", "", [this](platform::Component&) { Create_DE_Grid_Ini(*this); }, LOGIC_FALSE,
                 LOGIC_FALSE, "Create Grid Ini File", "عمل ملف تعريف أعمدة الجدول");
}

T_Result O_DEForm::Show_Forms_List() {
  if (Forms_List().empty()) return -1;
  platform::PopupMenu menu(nullptr);
  menu.set_right_to_left(Language() == T_Language::ARABIC);
  for (std::size_t i = 0; i < Forms_List().size(); ++i) {
    T_Strings parts;
    // An entry is the form's name, an Arabic caption and a Latin one, parted by semicolons.
    // "A;B;C" shows B or C, while "A;B" has no third part, so the Latin caption falls back to A.
    Split_Text(Forms_List()[i], ";", parts);
    if (parts.empty()) continue;
    const std::string& acaption = parts.size() > 1 ? parts[1] : parts[0];
    const std::string& lcaption = parts.size() > 2 ? parts[2] : parts[0];
    // The item carries the index in Forms_List, not its place in the menu, so that skipped entries
    // do not shift the choice.
    menu.add("FORM_" + std::to_string(i), Language() == T_Language::ARABIC ? acaption : lcaption);
  }
  O_Bar_Btn* btn = Panel() ? Panel()->Button("SYS_BTN_FORM") : nullptr;
  // The menu opens at the lower left corner of the button, or at the screen's origin when the
  // toolbar has no such button.
  const platform::Point at = btn ? btn->client_to_screen({0, btn->height()}) : platform::Point{0, 0};
  const std::string chosen = menu.popup(at.x, at.y);
  // The prefix "FORM_" is five characters long: "FORM_12" yields 12, and a text of five characters
  // or fewer, such as the empty one, means that nothing was chosen.
  if (chosen.size() <= 5) return -1;
  return Open_Listed_Form(std::stoi(chosen.substr(5)));
}

void O_DEForm::Set_Activation_Buttons() {
  if (!Panel()) return;
  if (Forms_List().empty()) Hide_Button("SYS_BTN_FORM");
  // For other users these buttons stay visible but disabled.
  for (const char* admin_only : {"SYS_BTN_ALARM", "SYS_BTN_NOTIFY"})
    if (O_Bar_Btn* btn = Panel()->Button(admin_only); btn && !Current_User_Is_Admin(session_id()))
      btn->set_enabled(false);
  if (O_Bar_Btn* mail = Panel()->Button("BTN_DUREVE")) mail->set_enabled(false);
  // A fast start skips the rest, which looks for a file on disk and consults the key's dictionary.
  // The grid and tree buttons then keep the state they had.
  if (get_session_params(session_id()).Fast_Form_start() == LOGIC_TRUE) return;
  Set_DE_Grid_Btn();
  Set_Tree_Btn();
}

// The handlers capture the form and look up the key and the sub-forms at the click, not here. A
// sub-form freed and built again later is therefore still found without binding anew.
void O_DEForm::Bind_Extra_Buttons() {
  Assign_Btn_Event("BTN_SHOW_TREE", [this](platform::Component&) { Show_Code_Tree(); });
  Assign_Btn_Event("SYS_BTN_FORM", [this](platform::Component&) { Show_Forms_List(); });
  // The additional-data command, whose feature this program does not have yet, says so when clicked.
  Assign_Btn_Event("SYS_BTN_TEMPLATE", [this](platform::Component&) {
    if (F_Ignore_Template != LOGIC_TRUE) Show_Template_Form(*this);
  });
  Assign_Btn_Event("SYS_BTN_ADD_CTRLS", [this](platform::Component&) { Set_Ctrls_Fields(); });
  Assign_Btn_Event("SYS_BTN_CLOSE_LEVEL", [this](platform::Component&) { Save_Approve_Level(); });
  Assign_Btn_Event("BTN_DUREVE", [this](platform::Component&) {
    O_Control* key = Key_Control();
    // The opener is a hook that may not be set; without it, a key or a stored record the click
    // does nothing.
    if (RecExist() != LOGIC_TRUE || !key || !Record_Mailbox_Opener()) return;
    // The record is the key's dictionary entry (the form's dictionary when the key names none).
    const std::string dict_id = key->Dict_ID().empty() ? Dict_ID() : key->Dict_ID();
    Record_Mailbox_Opener()(session_id(), Language(), dict_id, key->AsText());
  });
  Assign_Btn_Event("SYS_BTN_APPROVE_LEVEL", [this](platform::Component&) { set_trans_Approve_type(); });
  Assign_Btn_Event("SYS_BTN_IMAGE", [this](platform::Component&) { Show_Images_Form(); });
  Assign_Btn_Event("SYS_BTN_DE_GRID", [this](platform::Component&) { Show_DE_Grid(*this); });
  Assign_Btn_Event("SYS_BTN_EXTRA_DATA", [this](platform::Component&) { Show_Additional_Data(); });
  Assign_Btn_Event(SYS_BTN_DISTR, [this](platform::Component&) {
    // The reference is empty while the form uses no distribution, so it is tested at each click.
    if (TDict_Distr_Header_Trans* distr = F_Distr_Header.get()) distr->DD_BtnClick();
  });
  // The alarm definition is an administrator's: asked again on every click.
  Assign_Btn_Event("SYS_BTN_ALARM", [this](platform::Component&) { Open_Form_Admin_Entry(*this, "FORM_ALARM"); });
  // So are the notification rules: they carry queries that run on every user's save.
  Assign_Btn_Event("SYS_BTN_NOTIFY", [this](platform::Component&) { Open_Form_Admin_Entry(*this, "NOTIFY_DEF"); });
}

void O_DEForm::Set_Ctrls_Fields() {
  // A separate list is sorted, so the order of the form's own controls stays as it is.
  O_Controls sorted;
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i)) sorted.Add_Control(c);
  sorted.Sort_By_Position();
  std::vector<T_Extra_Col_Source> sources;
  for (int i = 0; i < sorted.count(); ++i) {
    O_Control* c = sorted.Get_Index(i);
    // Grids, hidden controls and controls with a key order are left out, and the test below drops
    // those whose dictionary has no table to take columns from.
    if (c == nullptr || dynamic_cast<O_Custom_Grid*>(c) != nullptr || c->Is_Hidden() == LOGIC_TRUE ||
        c->F_Key_Order != 0)
      continue;
    const O_Dict* dict = c->Dictionary();
    if (dict == nullptr || dict->Table_Info() == nullptr) continue;
    sources.push_back({dict->Id(), c->name(), c->Caption().AText(), c->Caption().LText()});
  }
  TO_Add_Col_Dict_Form add(nullptr, session_id(), Added_Ctrls_Dict_Id(Form_Name()), Owner_Module_Id(),
                           std::move(sources), Language());
  // Set before show_modal, which returns only when the dialog is closed.
  add.Master_Form_Id = Form_Name();
  add.show_modal();
}

TAdditional_Data* O_DEForm::Additional_Data_Form() const { return F_Additional_Data.get(); }

namespace {

// These names are how a tab is found again, for reuse and for deletion, so making and deleting
// must use the same constant.
constexpr const char* kAdditional_Tab = "ADDITIONAL_DATA_TAB";
constexpr const char* kDistr_Tab = "DISTR_DATA_TAB";

// A tab of the form's page control holding a sub-form's controls: its caption and the controls on it
// follow the form's language.
class O_Sub_Form_Tab : public platform::TabSheet, public I_Form_Language {
 public:
  O_Sub_Form_Tab(platform::Component* owner, std::string acaption, std::string lcaption)
      : platform::TabSheet(owner), f_acaption(std::move(acaption)), f_lcaption(std::move(lcaption)) {}
  void Take_Form_Language(T_Language language, U_Abs_form*) override {
    set_text(language == Get_Lang1() ? f_acaption : f_lcaption);
    // The tab may outlive its sub-form; the reference is then empty and only the caption changes.
    if (O_Record_Sub_Form* sub = Sub.get()) sub->Take_Language(language);
  }
  platform::ComponentRef<O_Record_Sub_Form> Sub;

 private:
  std::string f_acaption, f_lcaption;
};

// The form's first visible page control among its own controls; null when it has none.
platform::PageControl* First_Visible_Pages(const platform::WinControl& form) {
  for (int i = 0; i < form.control_count(); ++i)
    if (auto* pc = dynamic_cast<platform::PageControl*>(form.control(i)); pc != nullptr && pc->visible()) return pc;
  return nullptr;
}

// The named tab of the pages for the sub-form (made when missing), in the form's language.
O_Sub_Form_Tab& Sub_Form_Tab(O_DEForm& form, platform::PageControl& pages, const char* name, O_Record_Sub_Form& sub,
                             const char* acaption, const char* lcaption) {
  // The tab is owned by the form under this name, so a second build reuses it instead of adding
  // another with the same name.
  auto* tab = dynamic_cast<O_Sub_Form_Tab*>(form.find_component(name));
  if (tab == nullptr) {
    tab = new O_Sub_Form_Tab(&form, acaption, lcaption);
    tab->set_name(name);
    tab->set_page_control(&pages);
  }
  // Set for a reused tab as well, since the sub-form may have been made anew since the tab was.
  tab->Sub = &sub;
  tab->Take_Form_Language(form.Language(), &form);
  return *tab;
}

}  // namespace

void O_DEForm::Free_Additional_Data() {
  TAdditional_Data* form = F_Additional_Data.get();
  if (!form) return;
  Remove_Sub_Form(form);
  F_Additional_Data = nullptr;
  delete form;
  // Its tab goes with it (the controls on it were the sub-form's).
  delete find_component(kAdditional_Tab);
}

// Moves the additional controls onto a tab of the first visible page control. Without such pages
// it changes nothing: the controls stay on the sub-form and the button remains the way to open it.
void O_DEForm::Insert_Extra_Controls2tab() {
  TAdditional_Data* extra = F_Additional_Data.get();
  if (extra == nullptr) return;
  platform::PageControl* pages = First_Visible_Pages(*this);
  if (pages == nullptr) return;
  O_Sub_Form_Tab& tab = Sub_Form_Tab(*this, *pages, kAdditional_Tab, *extra, "البيانات الإضافية", "Additional Data");
  extra->Additional_Tab(&tab);
  extra->adjust_tab_controls();
  // The controls are now in view on the tab, so the button has nothing to open.
  Set_Button_Status("SYS_BTN_EXTRA_DATA", LOGIC_FALSE);
}

void O_DEForm::Create_Additional_Data() {
  // Nothing is read for a form and dictionary the start lists name neither.
  std::error_code ec;
  const bool own_file = std::filesystem::is_regular_file(Frm_Ini_Ctrl_File_Name(*this), ec);
  // A system form has no additional data in any case. For others, either the form's own file or an
  // entry for the form and dictionary is enough.
  if (System_Form() == LOGIC_TRUE ||
      (!own_file && has_additional_data(session_id(), Form_Name(), Dict_ID()) != LOGIC_TRUE)) {
    Free_Additional_Data();
    Hide_Button("SYS_BTN_EXTRA_DATA");
    return;
  }
  if (!F_Additional_Data) {
    auto* form = new TAdditional_Data(nullptr, *this);
    form->Complete_Creation();
    F_Additional_Data = form;
    Add_Sub_Form(form);
  }
  F_Additional_Data->Language(Language());
  // The sub-form must exist before its controls can be counted; when the count is zero it is freed
  // again, together with its tab.
  if (F_Additional_Data->add_additional_ctrls() == 0)
    Free_Additional_Data();
  else
    Insert_Extra_Controls2tab();
}

void O_DEForm::Show_Additional_Data() {
  if (TAdditional_Data* form = F_Additional_Data.get()) form->Show_Data();
}

TDict_Distr_Header_Trans* O_DEForm::Distr_Header_Form() const { return F_Distr_Header.get(); }

void O_DEForm::Free_Distr_Header() {
  TDict_Distr_Header_Trans* form = F_Distr_Header.get();
  if (!form) return;
  Remove_Sub_Form(form);
  F_Distr_Header = nullptr;
  delete form;
  delete find_component(kDistr_Tab);
}

void O_DEForm::Create_Distr_Header() {
  // A form that stops using distribution gives up both the sub-form and its tab, so this method
  // can be called again after the setting changed.
  if (System_Form() == LOGIC_TRUE || Use_Distr() != LOGIC_TRUE) {
    Free_Distr_Header();
    Hide_Button(SYS_BTN_DISTR);
    return;
  }
  // The table gets the distribution columns before the controls meant for them are built.
  add_distr_columns(session_id(), Master_Table_Info(), Owner_Module_Id());
  if (!F_Distr_Header) {
    auto* form = new TDict_Distr_Header_Trans(nullptr, *this);
    form->Complete_Creation();
    F_Distr_Header = form;
    Add_Sub_Form(form);
  }
  F_Distr_Header->Language(Language());
  const int made = F_Distr_Header->Create_DD_Controls();
  // An earlier tab goes once the controls it held were freed by the new build.
  delete find_component(kDistr_Tab);
  // With no controls made, no tab is added, but the sub-form itself is kept for the next build.
  if (made == 0) return;
  platform::PageControl* pages = First_Visible_Pages(*this);
  if (pages == nullptr) return;
  // On a form with pages the controls sit on a tab of their own, and the button has nothing to open.
  O_Sub_Form_Tab& tab = Sub_Form_Tab(*this, *pages, kDistr_Tab, *F_Distr_Header.get(), "العناصر التوزيعية",
                                     "Distributed Dictionary");
  F_Distr_Header->Place_On_Tab(tab);
  Hide_Button(SYS_BTN_DISTR);
}

void O_DEForm::Copy_Flds2Form_Header(const O_Flds& record) {
  // The inherited copy fills the form's own controls first, then each existing sub-form takes its
  // values from the same record.
  O_Form::Copy_Flds2Form_Header(record);
  if (TAdditional_Data* extra = F_Additional_Data.get()) extra->Fill_From_Record(record);
  if (TDict_Distr_Header_Trans* distr = F_Distr_Header.get()) distr->Fill_From_Record(record);
}

void O_DEForm::Get_Distr_As_Flds(O_Flds& record) {
  O_Form::Get_Distr_As_Flds(record);
  if (TDict_Distr_Header_Trans* distr = F_Distr_Header.get()) distr->Add_Distr_Flds(record);
}

O_Ctrl_Concurency* O_DEForm::Get_Ctrl_Concurency(std::string_view ctrl_id) const {
  // The wanted id is trimmed and put in upper case, but Ctrl_Id is compared as stored: " code1 "
  // finds a definition "CODE1", not one stored as "Code1".
  const std::string id = Upper_Text(Trim_Text(ctrl_id));
  for (const auto& def : F_Concurency_List)
    if (def && def->Ctrl_Id == id) return def.get();
  return nullptr;
}

void O_DEForm::Bind_Ctrl_Concurency() {
  // Emptied first, so that binding again does not add the same definitions twice.
  F_Concurency_List.clear();
  for (O_Ctrl_Concurency* def : Concurency_Defs_Of_Form(Form_Name())) F_Concurency_List.emplace_back(def);
  for (int i = 0; i < Form_Controls().count(); ++i) {
    O_Control* c = Form_Controls().Get_Index(i);
    if (!c) continue;
    // A control without an id is looked up by its name. It receives a plain pointer to a
    // definition held in F_Concurency_List, so the list must not be emptied without binding again.
    if (O_Ctrl_Concurency* def = Get_Ctrl_Concurency(!c->ID().empty() ? c->ID() : c->name())) c->F_Ctrl_Concurency = def;
  }
}

O_DEForm* Get_Grid_DE_Form(const O_Custom_Grid* grid) {
  if (!grid) return nullptr;
  // Gives null for a null grid and also for a grid whose main form is not a definition form, so
  // callers have to test the result.
  return dynamic_cast<O_DEForm*>(Get_Control_Main_Form(grid));
}

}  // namespace zyl
