#include "reporting/preprint/choose_preprint.h"

#include "forms/data_form.h"
#include "foundation/sys_params.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "reporting/preprint/form_print.h"

namespace zyl {

TChoose_Preprint::TChoose_Preprint(O_Form& form, T_Printing_Device device, std::vector<O_Form_Preprint> entries)
    : platform::Form(nullptr), Form(form), Print_Device(device), Entries(std::move(entries)) {
  set_name("CHOOSE_PREPRINT");
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_key_preview(true);
  set_client_size(320, 260);
  const T_Language language = form.Language();
  const bool arabic = language == Get_Lang1();
  set_caption(arabic ? "إختيار نموذج طباعة" : "Choose Preprint");
  set_bidi_mode(Lang_Direction(language) == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  ITEMS_LIST = new platform::ListBox(this);
  ITEMS_LIST->set_name("ITEMS_LIST");
  ITEMS_LIST->set_parent(this);
  ITEMS_LIST->set_bounds(10, 10, 300, 200);
  ITEMS_LIST->on_dbl_click = [this](platform::Component&) { OK_BtnClick(); };
  std::vector<std::string> texts;
  for (const O_Form_Preprint& e : Entries) {
    const std::string& text = arabic ? e.ADescr : e.LDescr;
    texts.push_back(text.empty() ? e.File_Name : text);
  }
  ITEMS_LIST->set_items(texts);
  OK_Btn = new platform::PushButton(this);
  OK_Btn->set_name("OK_Btn");
  Cancel_Btn = new platform::PushButton(this);
  Cancel_Btn->set_name("Cancel_Btn");
  OK_Btn->set_bounds(60, 222, 90, 25);
  Cancel_Btn->set_bounds(170, 222, 90, 25);
  for (platform::PushButton* b : {OK_Btn, Cancel_Btn}) b->set_parent(this);
  OK_Btn->set_text(arabic ? "م&وافق" : "&OK");
  Cancel_Btn->set_text(arabic ? "&إلغاء" : "&Cancel");
  OK_Btn->on_click = [this](platform::Component&) { OK_BtnClick(); };
  Cancel_Btn->on_click = [this](platform::Component&) { Cancel_BtnClick(); };
}

void TChoose_Preprint::OK_BtnClick() {
  if (!Entries.empty()) {
    OK_Close = LOGIC_TRUE;
    if (ITEMS_LIST->item_index() < 0) ITEMS_LIST->set_item_index(0);
    const O_Form_Preprint& chosen = Entries.at(static_cast<std::size_t>(ITEMS_LIST->item_index()));
    set_modal_result(platform::mrOk);
    if (Print_Form_Layout(Form, chosen.File_Name, Print_Device, 0, &Print2File_Name_List) == LOGIC_FALSE &&
        Print_Form_Default_Layout(Form, Print_Device, &Print2File_Name_List, 0) == LOGIC_FALSE)
      Print_Form_Plain(Form, Print_Device, &Print2File_Name_List);
    return;
  }
  set_modal_result(platform::mrOk);
}

void TChoose_Preprint::Cancel_BtnClick() {
  OK_Close = LOGIC_FALSE;
  set_modal_result(platform::mrCancel);
}

void TChoose_Preprint::key_up(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::kReturn) {
    key = 0;
    OK_BtnClick();
    return;
  }
  platform::Form::key_up(key, shift);
}

}  // namespace zyl
