#pragma once

// Notification rules: when a user adds, modifies or deletes a record on a data-entry form, a message
// goes by internal mail, e-mail, SMS or WhatsApp to receivers taken from users, form fields, queries
// or fixed addresses, its text built from form fields and queries, provided the rule's filter holds.
//
// A rule is a small INI file of the data location: "NOTIFY/<form>_<company>_<number>.NTF". A form's
// rules for a company are the files "<form>_<company>_*.NTF": the "_" after the company keeps company
// "1" from reading the rules of company "12". Form names and numbers are checked (letters, digits,
// "_") so a file name never leaves the NOTIFY folder.
//
// Rule files carry queries that run whenever a record is saved, so writing one is an administrator's
// right, checked here whatever form asks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

inline constexpr T_Result NOTIFY_FILE_MISSING = -1179;
inline constexpr T_Result NOTIFY_BAD_NAME = -1225;

// Channels of a receiver line.
inline constexpr int kSend_By_Dureve = 0, kSend_By_Mail = 1, kSend_By_SMS = 2, kSend_By_Whats = 3;
// Receiver kinds.
inline constexpr int kTo_User = 0, kTo_Ctrl = 1, kTo_Query = 2, kTo_Direct = 3;

class O_Notify_To {
 public:
  int To_Type = kTo_User;
  std::string To_Id;
  T_Strings SQL;
  std::string Fld_name;
  int Send_By = kSend_By_Dureve;  // a data line: 0 a control, else a query
  std::string Direct_Data;
  // A data line keeps its Arabic caption in Fld_name and its Latin one in Direct_Data.
  const std::string& ACaption() const { return Fld_name; }
  void ACaption(std::string_view text) { Fld_name = std::string(text); }
  const std::string& LCaption() const { return Direct_Data; }
  void LCaption(std::string_view text) { Direct_Data = std::string(text); }
};

class O_Notify_To_List {
 public:
  int Count() const { return static_cast<int>(f_items.size()); }
  O_Notify_To* Get(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  void Clear() { f_items.clear(); }
  // A receiver line keeping only what its kind needs.
  O_Notify_To* Add_Notify(int send_by, int to_type, std::string_view user_id, std::string_view ctrl_id,
                          std::string_view fld_name, std::string_view direct_data, const T_Strings* sql);
  // A data line; the query lines are kept only for a query line.
  O_Notify_To* Add_Data_Ctrl(int get_by, std::string_view ctrl_id, std::string_view acaption,
                             std::string_view lcaption, const T_Strings* sql);

 private:
  std::vector<std::unique_ptr<O_Notify_To>> f_items;
};

class O_Notify_Filter {
 public:
  std::string Start_Part = "0";  // "0" a comparison, else "(", ")", "&", "|" or "!"
  std::string Data_Type = "C";   // "C", "N" or "D"
  std::string Operator = "=";
  std::string Opr1_Type = "0", Opr2_Type = "1";  // "0" a control, "1" a value, "2" a query
  std::string Opr1_Ctrl, Opr2_Ctrl;
  std::string Opr1_Value, Opr2_Value;
  T_Strings Opr1_SQL, Opr2_SQL;
};

class O_Notify_Filter_List {
 public:
  int Count() const { return static_cast<int>(f_items.size()); }
  O_Notify_Filter* Get(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  O_Notify_Filter* Add();
  void Clear() { f_items.clear(); }
  T_Logic Filter_Ok = LOGIC_TRUE;

 private:
  std::vector<std::unique_ptr<O_Notify_Filter>> f_items;
};

class O_Notification {
 public:
  std::string Form_Name;
  std::string Notify_No;
  std::string AText, LText;
  T_Logic Include_Form_Image = LOGIC_FALSE;
  T_Logic Notify_with_Add = LOGIC_TRUE;
  T_Logic Notify_with_Modify = LOGIC_FALSE;
  T_Logic Notify_with_Delete = LOGIC_FALSE;
  T_Strings From_Users;
  O_Notify_To_List To_Users;
  O_Notify_To_List Data_Ctrl_List;
  O_Notify_Filter_List Notify_Filter_List;
  T_Logic_Type Filter_Result = T_Logic_Type::ltNon;

  // Reads the rule of the form and number of the session's company; 0, -1179 without a file.
  T_Result Load(std::string_view session_id, std::string_view form_name, std::string_view notify_no);
  T_Result Load_From_File_Name(const std::string& file_name);
  // Writes the rule's file (an administrator's right): 0, or the refusal or I/O code. `file_name`
  // receives the name written.
  T_Result Save(std::string_view session_id, std::string* file_name = nullptr) const;

  // "1" when nobody is listed or the user is one of those listed (ids compared whole, case ignored).
  T_Logic Valid_For_User(std::string_view user_id) const;
  bool op_is_allowed(T_Logic record_exists, T_Form_Operation operation) const;
  T_Logic Has_dureve_User() const;
  T_Logic Has_EMail() const;
  T_Logic Has_SMS() const;
  T_Logic Has_whats() const;
};

// "<data folder>/NOTIFY/<form>_<company>_<number>.NTF"; empty for a form name or number that is not
// made of letters, digits and "_".
std::string Notify_File_Name(std::string_view session_id, std::string_view form_name,
                             std::string_view notify_no);
// The rule files of the form and the session's company, sorted.
T_Strings List_Notify_Files(std::string_view session_id, std::string_view form_name);
// Their numbers, sorted as texts.
T_Strings List_Notify_Nos(std::string_view session_id, std::string_view form_name);
int Max_Notify_No(std::string_view session_id, std::string_view form_name);
// Deletes a rule's file (an administrator's right); 0 when it is gone.
T_Result Delete_Notify_File(std::string_view session_id, std::string_view form_name,
                            std::string_view notify_no);

}  // namespace zyl
