/*
 * Edits part of a parent form's record in a window of its own. Add_Control collects the data
 * controls in a list of references, and saving, filling, clearing and language changes each walk
 * that list in insertion order. Add_Saved_Flds moves the controls' values into the parent's master
 * row, and Fill_From_Record brings them back from a record. Foreign-key checks and change marks go
 * on to the parent while it can be reached. Fit_Window must run before Set_Language, which places
 * the close button from the stored row height and the window's width.
 */
#include "forms/record_sub_form.h"

#include <algorithm>

#include "controls/data_control.h"
#include "database/table_schema_ops.h"
#include "forms/form_props.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

constexpr int kButton_Height = 26;

bool Same_Field_Name(std::string_view a, std::string_view b) { return Trim_Upper(a) == Trim_Upper(b); }

}  // namespace

O_Record_Sub_Form::O_Record_Sub_Form(platform::Component* owner, O_Form& parent, std::string_view form_id,
                                     std::string acaption, std::string lcaption)
    : O_Form(owner), f_acaption(std::move(acaption)), f_lcaption(std::move(lcaption)) {
  set_name(std::string(form_id));
  auto* prop = new O_PREFrmProp(this);
  prop->Id(std::string(form_id));
  // Kept by its definition form between uses and freed with it.
  prop->release_On_Close = false;
  // A system form: no control attributes, no internal mail, no form security of its own.
  System_Form(LOGIC_TRUE);
  F_Form_Parent = &parent;
  form_data().session_id = parent.session_id();
  form_data().owner_module_id = parent.Owner_Module_Id();
  Title().Assign(f_acaption, f_lcaption);
  f_close = new platform::PushButton(this);
  f_close->set_name("Close_Btn");
  f_close->set_parent(this);
  // Closing writes nothing: the values stay in the controls until Add_Saved_Flds reads them.
  f_close->on_click = [this](platform::Component&) { set_modal_result(platform::IDOK); };
}

O_Record_Sub_Form::~O_Record_Sub_Form() = default;

O_Control* O_Record_Sub_Form::Control(std::string_view name) const {
  for (const auto& ref : F_Controls)
    if (O_Control* c = ref.get(); c != nullptr && Same_Field_Name(c->name(), name)) return c;
  return nullptr;
}

std::vector<O_Control*> O_Record_Sub_Form::Controls() const {
  std::vector<O_Control*> out;
  // References that come back null are skipped, so the result can be shorter than Ctrl_Count,
  // which counts the entries themselves.
  for (const auto& ref : F_Controls)
    if (O_Control* c = ref.get()) out.push_back(c);
  return out;
}

void O_Record_Sub_Form::Add_Control(O_Control& c) {
  F_Controls.emplace_back(&c);
  Add_Form_Control(&c);
}

void O_Record_Sub_Form::Free_Controls() {
  // The pointers are copied and F_Controls emptied before the first delete, so nothing that runs
  // during a delete can reach a dying control through this list.
  std::vector<O_Control*> gone = Controls();
  F_Controls.clear();
  for (O_Control* c : gone) {
    Remove_Form_Control(c);
    delete c;
  }
}

void O_Record_Sub_Form::Add_Saved_Flds(O_Flds& record) const {
  O_Form* parent = F_Form_Parent.get();
  O_Table_Info* table = parent != nullptr ? parent->Master_Table_Info() : nullptr;
  if (table == nullptr) return;
  std::vector<O_Control*> saved;
  T_Strings names;
  for (O_Control* c : Controls()) {
    const std::string field = c->Fld_Name_Arab();
    // A field already in the record wins: the value the header put there is not overwritten.
    if (!c->F_Saved2Disk || field.empty() || record.Fld_Is_Exist(field)) continue;
    saved.push_back(c);
    names.push_back(field);
  }
  if (saved.empty()) return;
  // Only the columns the table has: a column it lacks would refuse the whole row.
  T_Strings missing = names;
  // The call receives all the names, and those left in the list afterwards are taken as absent.
  // With fields A, B and C and only C left, A and B are written and C is skipped.
  const bool all_there = Table_Has_Columns(session_id(), table, missing) == LOGIC_TRUE;
  for (O_Control* c : saved) {
    const std::string field = c->Fld_Name_Arab();
    const bool absent =
        std::any_of(missing.begin(), missing.end(), [&](const std::string& m) { return Same_Field_Name(m, field); });
    // An empty code is stored empty, not as its format's padding.
    if (all_there || !absent) record.Add_Text_Fld(field, c->Empty_Data() == LOGIC_TRUE ? std::string() : c->AsText());
  }
}

void O_Record_Sub_Form::Fill_From_Record(const O_Flds& record) {
  for (O_Control* c : Controls()) {
    // A field shown from another record is read there; every other control shows the row's field.
    if (c->External_Ctrl()) continue;
    // Without the Init_Data branch the previous record's value would stay in the control and could
    // be saved into this one.
    if (record.Fld_Is_Exist(c->Fld_Name_Arab()))
      c->Fill_From_Flds(&record);
    else
      c->Init_Data();
  }
}

void O_Record_Sub_Form::Clear_Values() {
  for (O_Control* c : Controls()) c->Init_Data();
}

T_Result O_Record_Sub_Form::Valid_Foreign_Id(O_CustomControl& control, T_Logic must_exist, O_Flds* tbl_flds) {
  if (O_Form* parent = F_Form_Parent.get()) return parent->Valid_Foreign_Id(control, must_exist, tbl_flds);
  return O_Form::Valid_Foreign_Id(control, must_exist, tbl_flds);
}

void O_Record_Sub_Form::DataChanged(T_Logic changed) {
  O_Form::DataChanged(changed);
  // Only a set mark is passed up. Clearing this window's mark must not clear the parent's, which
  // may have changes of its own.
  if (O_Form* parent = F_Form_Parent.get(); parent != nullptr && changed == LOGIC_TRUE) parent->DataChanged(changed);
}

void O_Record_Sub_Form::Fit_Window(int width, int max_height) {
  int bottom = 0;
  for (O_Control* c : Controls()) bottom = std::max(bottom, c->top() + c->height());
  // With the lowest control ending at 121 and max_height 400, the rows take 136 and the client
  // height is 136 + 26 + 10 = 172. The button then starts 5 below the rows and leaves 5 under it.
  f_rows_height = std::min(max_height, bottom + 15);
  set_client_size(width, f_rows_height + kButton_Height + 10);
}

void O_Record_Sub_Form::Set_Language(T_Language language) {
  Language(language);
  for (O_Control* c : Controls()) c->Language(language);
  const bool arabic = language == Get_Lang1();
  set_caption(arabic ? f_acaption : f_lcaption);
  f_close->set_text(arabic ? "&غلق" : "Clos&e");
  // The button stands at the reading end of the last line.
  const bool rtl = Lang_Direction(language) == 0;
  f_close->set_bounds(rtl ? 10 : client_width() - 100, f_rows_height + 5, 90, kButton_Height);
  for (O_Control* c : Controls()) c->DoBuffer2Screen(language);
}

}  // namespace zyl
