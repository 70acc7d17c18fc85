#pragma once

// What printing tests share: a command's output (pdftotext, pdfinfo, a workbook reader), the print
// dialog answered as a user answers it, and the modal host and message boxes of one test.

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/message_box.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/printer.h"

namespace zyl::test_print {

inline std::string Output_Of(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// What a reader copies out of a PDF (pdftotext, from page `first` to `last`, 0 for all), compared
// without its blanks and line ends: the embedded fonts' shaped Arabic letters read back as their
// presentation forms, which NFKC takes back to the letters typed, and the reader puts blanks
// between glyphs by their distance. Direction marks the reader adds are dropped too.
inline std::string Pdf_Letters(const std::string& pdf, int first = 0, int last = 0) {
  const std::string pages = first > 0 ? " -f " + std::to_string(first) + " -l " + std::to_string(last) : "";
  return Output_Of("pdftotext" + pages + " '" + pdf +
                   "' - | /usr/bin/python3 -c \"import sys,unicodedata,re; "
                   "t=unicodedata.normalize('NFKC', sys.stdin.read()); "
                   "sys.stdout.write(re.sub(r'[\\s\\u200e\\u200f\\u202a-\\u202e]', '', t))\"");
}

// The text without its blanks, to look for in Pdf_Letters.
inline std::string Letters_Of(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
  return text;
}

// The print dialog: accepted or cancelled, a page range when `from` is above 0.
class Test_Print_Dialog : public platform::PrintDialogProvider {
 public:
  bool accept = true;
  int from = 0, to = 0;  // 0: all pages
  int copies = 0;        // 0: the copies proposed
  int shown = 0;
  platform::PrintDialogOptions offered;
  bool execute(platform::Printer&, platform::PrintDialogOptions& options) override {
    ++shown;
    offered = options;
    if (from > 0) {
      options.range_chosen = true;
      options.from_page = from;
      options.to_page = to;
    }
    if (copies > 0) options.copies = copies;
    return accept;
  }
};

// For one test's life: the scripted modal host and the texts of the message boxes shown.
class Dialogs_Scope {
 public:
  Dialogs_Scope() {
    platform::Application::instance().set_modal_host(&modal);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      messages.push_back(text);
      return LOGIC_TRUE;
    });
  }
  ~Dialogs_Scope() {
    Set_Message_Dialog(nullptr);
    platform::Application::instance().set_modal_host(nullptr);
  }
  Dialogs_Scope(const Dialogs_Scope&) = delete;
  Dialogs_Scope& operator=(const Dialogs_Scope&) = delete;
  platform::ScriptedModalHost modal;
  std::vector<std::string> messages;
};

}  // namespace zyl::test_print
