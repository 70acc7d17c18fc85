#pragma once

// The WhatsApp form ("SEND_WHATS_FORM", "Send By WhatsApp") a report is sent through: the user lists
// mobile numbers: a number of the shared list (the dictionary "S_MOBILE_DATA", rows of
// S_DICT_VAL_TBL) shows its owner's name; a new one takes the name the user types. "Save" keeps the new numbers on the shared list, and so does OK while "Save with OK" is
// ticked (as it starts); OK then sends the files with the message to every listed number through the
// WhatsApp gateway, stopping at the first file that fails, and closes; Cancel closes without sending.
// No numbers: OK sends nothing.
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"

namespace zyl {

class O_Grid;
class O_Column;

class Tsend_whats_form : public O_PForm {
 public:
  explicit Tsend_whats_form(platform::Component* owner);

  O_Grid* MOBILE_GRID() const { return f_grid; }
  O_Column* Col(std::string_view id) const;
  // The files to send (copied) and the message that goes with them.
  void file_list(const std::vector<std::string>& files) { f_file_list = files; }
  const std::vector<std::string>& file_list() const { return f_file_list; }
  std::string message_text;
  // The first file, or empty; a file added unless listed already.
  std::string attatched_file_name() const { return f_file_list.empty() ? std::string() : f_file_list.front(); }
  void attatched_file_name(const std::string& file);
  // "1" once OK sent (or found nothing to send) and closed the form.
  T_Logic OK_Close = LOGIC_FALSE;
  // The listed numbers, joined with ",", in grid order.
  std::string Numbers() const;
  // OK: saves the list first when "Save with OK" is ticked, then sends and closes; the gateway's code
  // (0 when nothing was to be sent), or the save's failure (shown; nothing sent, the form stays).
  T_Result OK_BtnClick();
  void O_UserBtn1Click();
  // Save: the listed numbers not yet on the shared list are added with their names, in one unit of
  // work; 0, or the failure (shown).
  T_Result Save_BtnClick();

 protected:
  void Set_Form_Defaults() override;

 private:
  O_Grid* f_grid = nullptr;  // a child the form owns
  std::vector<std::string> f_file_list;
  // The number's owner on the shared list; false when the number is not on it.
  bool Mobile_Owner(const std::string& number, std::string& name) const;
  // MOBILE_NO's cell check: digits only (at most 20), a known number's owner shown and its name cell
  // locked, a new number's name cell left for typing.
  void MOBILE_NO_Valid(int row, T_Logic& ok);
};

// Creates the form for the session in the language with the message and the files, shows it modally
// and frees it (the report form's "Send By WhatsApp").
void Show_Send_Whats_Form(const std::string& session_id, T_Language language, const std::string& message_text,
                          const std::vector<std::string>& files);

}  // namespace zyl
