/*
 * Builds a modal picker in code and fills it from the stored report configurations. The caller
 * sets Running_Module_Id and Rep_Form_name, calls Start, and shows the form only afterwards,
 * because Start supplies the captions, the reading direction and the list. f_keys and the list
 * entries are filled in step, so a list index is also the index of that entry's id. OK turns the
 * selection into Rep_Config_Id, and OK_Close tells the caller whether that id is to be used.
 */
#include "reporting/output/rep_config_forms.h"

#include "database/fields.h"
#include "database/query.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

void Set_Direction(platform::Form& form, T_Language language) {
  form.set_bidi_mode(Lang_Direction(language) == 0 ? platform::BiDiMode::bdRightToLeft
                                                   : platform::BiDiMode::bdLeftToRight);
}

}  // namespace

TChoose_Rep_Config::TChoose_Rep_Config(platform::Component* owner, std::string_view session_id)
    : platform::Form(owner), f_session_id(session_id) {
  set_name("CHOOSE_REP_CONFIG");
  set_border_style(platform::FormBorderStyle::bsDialog);
  // The form sees keys before the focused control does, which lets key_up answer Enter while the
  // list has the focus.
  set_key_preview(true);
  set_client_size(320, 260);
  ITEMS_LIST = new platform::ListBox(this);
  ITEMS_LIST->set_name("ITEMS_LIST");
  ITEMS_LIST->set_parent(this);
  ITEMS_LIST->set_bounds(10, 10, 300, 200);
  ITEMS_LIST->on_dbl_click = [this](platform::Component&) { OK_BtnClick(); };
  OK_Btn = new platform::PushButton(this);
  OK_Btn->set_name("OK_Btn");
  Cancel_Btn = new platform::PushButton(this);
  Cancel_Btn->set_name("Cancel_Btn");
  OK_Btn->set_bounds(60, 222, 90, 25);
  Cancel_Btn->set_bounds(170, 222, 90, 25);
  for (platform::PushButton* b : {OK_Btn, Cancel_Btn}) b->set_parent(this);
  OK_Btn->on_click = [this](platform::Component&) { OK_BtnClick(); };
  Cancel_Btn->on_click = [this](platform::Component&) { Cancel_BtnClick(); };
}

int TChoose_Rep_Config::Start(T_Language language) {
  OK_Close = LOGIC_FALSE;
  const bool arabic = language == Get_Lang1();
  set_caption(arabic ? "إختيار شكل تقرير" : "Choose Report Config.");
  OK_Btn->set_text(arabic ? "م&وافق" : "&OK");
  Cancel_Btn->set_text(arabic ? "&إغلاق" : "&Cancel");
  Set_Direction(*this, language);
  f_keys.clear();
  std::vector<std::string> texts;
  O_Query query;
  query.Name = "Choose_Rep_Config";
  query.SQL = {"select A.REP_ID as REP_ID, A.REP_ACAPTION as REP_ACAPTION, A.REP_LCAPTION as REP_LCAPTION",
               "from &S_Rep_Config_Header_Tbl A", "where A.MODULE_ID = :RUNNING_MODULE",
               "and A.REP_FORM_NAME = :FORM_NAME", "and A.DEFAULT_REP <> :DEFAULT_FLAG", "order by A.REP_ID"};
  O_Flds values;
  values.Add_Text_Fld("RUNNING_MODULE", Running_Module_Id);
  values.Add_Text_Fld("FORM_NAME", Rep_Form_name);
  values.Add_Text_Fld("DEFAULT_FLAG", "1");
  query.Query_Flds(&values);
  // When the query does not open, f_keys stays empty, the list is shown empty and the answer is 0.
  if (query.Open_Query(f_session_id) == 0)
    for (query.First(); query.not_eof(); query.Next()) {
      f_keys.push_back(query.AsText_trim("REP_ID"));
      // A layout named in the other language only, or never named, is still told apart in the list.
      std::string text = query.AsText_trim(arabic ? "REP_ACAPTION" : "REP_LCAPTION");
      if (text.empty()) text = query.AsText_trim(arabic ? "REP_LCAPTION" : "REP_ACAPTION");
      texts.push_back(text.empty() ? f_keys.back() : text);
    }
  ITEMS_LIST->set_items(texts);
  return static_cast<int>(f_keys.size());
}

// With an empty list the modal result is still mrOk, but OK_Close keeps the LOGIC_FALSE set by
// Start and Rep_Config_Id is untouched, so OK_Close is the value to test.
void TChoose_Rep_Config::OK_BtnClick() {
  if (!f_keys.empty()) {
    OK_Close = LOGIC_TRUE;
    if (ITEMS_LIST->item_index() < 0) ITEMS_LIST->set_item_index(0);
    Rep_Config_Id = f_keys.at(static_cast<std::size_t>(ITEMS_LIST->item_index()));
  }
  set_modal_result(platform::mrOk);
}

void TChoose_Rep_Config::Cancel_BtnClick() {
  OK_Close = LOGIC_FALSE;
  set_modal_result(platform::mrCancel);
}

void TChoose_Rep_Config::key_up(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::kReturn) {
    // Zeroing the key marks it as handled, and the early return keeps the base form from acting on
    // it too.
    key = 0;
    OK_BtnClick();
    return;
  }
  platform::Form::key_up(key, shift);
}

}  // namespace zyl
