#include "reporting/preprint/choose_preprint.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "forms/data_form.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/printer.h"
#include "reporting/output/print_pdf.h"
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
  ITEMS_LIST = new platform::CheckListBox(this);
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
  SELECT_ALL_BTN = new platform::PushButton(this);
  SELECT_ALL_BTN->set_name("SELECT_ALL_BTN");
  SELECT_ALL_BTN->set_bounds(10, 222, 95, 25);
  OK_Btn->set_bounds(115, 222, 90, 25);
  Cancel_Btn->set_bounds(215, 222, 95, 25);
  for (platform::PushButton* b : {OK_Btn, Cancel_Btn, SELECT_ALL_BTN}) b->set_parent(this);
  OK_Btn->set_text(arabic ? "م&وافق" : "&OK");
  Cancel_Btn->set_text(arabic ? "&إلغاء" : "&Cancel");
  SELECT_ALL_BTN->set_text(arabic ? "إختيار الكل" : "Select ALL");
  SELECT_ALL_BTN->on_click = [this](platform::Component&) { SELECT_ALL_BTNClick(); };
  OK_Btn->on_click = [this](platform::Component&) { OK_BtnClick(); };
  Cancel_Btn->on_click = [this](platform::Component&) { Cancel_BtnClick(); };
}

void TChoose_Preprint::OK_BtnClick() {
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < Entries.size(); ++i)
    if (ITEMS_LIST->checked(static_cast<int>(i))) chosen.push_back(i);
  if (chosen.empty()) {
    Show_Error(Form.Language(), -1235);
    return;
  }
  OK_Close = LOGIC_TRUE;
  set_modal_result(platform::mrOk);
  // Each layout starts from the caller's names; the files of every layout printed come back, not
  // only the last one's.
  const std::vector<std::string> given = Print2File_Name_List;
  std::vector<std::string> written;
  // Several layouts to PDF make one file holding the sheets of each in turn: their sheets are
  // drawn as pictures first, then put into the one PDF, each page of its own sheet's size.
  if (Print_Device == T_Printing_Device::pdPDF && chosen.size() >= 2) {
    std::vector<std::string> sheets;
    for (const std::size_t i : chosen) {
      std::vector<std::string> files;
      if (Print_Form_Layout(Form, Entries[i].File_Name, T_Printing_Device::pdFile, 0, &files) == LOGIC_FALSE &&
          Print_Form_Default_Layout(Form, T_Printing_Device::pdFile, &files, 0) == LOGIC_FALSE)
        Print_Form_Plain(Form, T_Printing_Device::pdFile, &files);
      sheets.insert(sheets.end(), files.begin(), files.end());
    }
    Print2File_Name_List.clear();
    if (!sheets.empty()) {
      const std::string file = get_session_temp_file_name(Form.session_id(), ".PDF");
      try {
        std::string done;
        Save_Pages_As_PDF(
            static_cast<int>(sheets.size()),
            [&](int k, platform::Bitmap& picture) { picture.load_from_file(sheets[static_cast<std::size_t>(k)]); },
            done, file);
        Print2File_Name_List.push_back(done);
      } catch (const std::system_error& e) {
        Log_Error(Form.session_id(), std::string("Pre-printed layouts: ") + e.what());
        Form.show_message("تعذر حفظ الملف", "The file could not be written");
      }
      std::error_code ignored;
      for (const std::string& sheet : sheets) std::filesystem::remove(sheet, ignored);
    }
    return;
  }
  if (Print_Device == T_Printing_Device::pdPrinter && chosen.size() >= 2) {
    Print_In_One_Job(chosen);
    return;
  }
  for (const std::size_t i : chosen) {
    std::vector<std::string> files = given;
    // The pictures of a later layout get its name in theirs, so they do not overwrite the first's.
    if (i != chosen.front() && !files.empty()) {
      std::string& base = files.front();
      if (const auto dot = base.find_last_of('.'); dot != std::string::npos && base.find('/', dot) == std::string::npos)
        base.erase(dot);
      base += "_" + Entries[i].File_Name;
    }
    if (Print_Form_Layout(Form, Entries[i].File_Name, Print_Device, 0, &files) == LOGIC_FALSE &&
        Print_Form_Default_Layout(Form, Print_Device, &files, 0) == LOGIC_FALSE)
      Print_Form_Plain(Form, Print_Device, &files);
    if (Print_Device == T_Printing_Device::pdFile || Print_Device == T_Printing_Device::pdPDF)
      written.insert(written.end(), files.begin(), files.end());
  }
  if (Print_Device == T_Printing_Device::pdFile || Print_Device == T_Printing_Device::pdPDF)
    Print2File_Name_List = std::move(written);
}

// The layout file a chosen entry prints on: its name, else the name for the form's language; empty
// when neither exists.
std::string TChoose_Preprint::Layout_File(const O_Form_Preprint& entry) const {
  const std::string sid = Form.session_id();
  if (PrePrn_Ini_Exists(sid, entry.File_Name) == LOGIC_TRUE) return entry.File_Name;
  const std::string named = entry.File_Name + (Form.Language() == Get_Lang1() ? "_A" : "_E");
  return PrePrn_Ini_Exists(sid, named) == LOGIC_TRUE ? named : std::string();
}

// Several layouts to the printer: one print dialog and one document holding each layout's sheets
// in turn (a PDF-file printer would otherwise ask twice for the same file and keep the last). A
// chosen layout whose file is missing prints as it always did, on the form's own layout or plainly.
void TChoose_Preprint::Print_In_One_Job(const std::vector<std::size_t>& chosen) {
  std::vector<std::string> layouts;
  for (const std::size_t i : chosen) {
    std::string file = Layout_File(Entries[i]);
    if (!file.empty()) {
      layouts.push_back(std::move(file));
    } else if (Print_Form_Default_Layout(Form, Print_Device, nullptr, 0) == LOGIC_FALSE) {
      Print_Form_Plain(Form, Print_Device, nullptr);
    }
  }
  if (layouts.empty()) return;
  if (!platform::Printer::installed()) {
    Form.show_message("No Installed Printers", "No Installed Printers");
    return;
  }
  platform::Printer& printer = platform::Printer::current();
  const std::string kept = printer.printer_name();
  // The dialog proposes the first layout's copies; what the user chooses there prints.
  int copies = 0;
  const std::string named = Trim_Text(Form.Default_Printer);
  if (named.empty() || Upper_Text(named) == "NO") {
    O_Ini_Form_Data first(&Form, Print_Device);
    platform::PrintDialogOptions options;
    options.copies = first.Load_Ini(Form.session_id(), layouts.front()) == LOGIC_TRUE ? first.Copies() : 1;
    if (!platform::Printer::execute_dialog(options)) return;
    copies = options.copies;
  } else {
    printer.set_printer_name(named);
  }
  std::vector<std::unique_ptr<O_Ini_Form_Data>> prints;
  for (const std::string& layout : layouts) {
    auto print = std::make_unique<O_Ini_Form_Data>(&Form, Print_Device);
    print->F_Hold_Sheets = true;
    if (print->Print_Form(layout, copies) == LOGIC_TRUE) prints.push_back(std::move(print));
  }
  if (!prints.empty()) {
    std::vector<const O_Ini_Form_Data*> following;
    for (std::size_t k = 1; k < prints.size(); ++k) following.push_back(prints[k].get());
    prints.front()->Send_Sheets(following);
  }
  if (!kept.empty() && printer.printer_name() != kept) printer.set_printer_name(kept);
}

void TChoose_Preprint::SELECT_ALL_BTNClick() {
  for (int i = 0; i < static_cast<int>(ITEMS_LIST->items().size()); ++i) ITEMS_LIST->set_checked(i, true);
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
