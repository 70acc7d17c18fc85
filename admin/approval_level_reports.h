#pragma once

// The approval-level reports of System Tools > Data Approval:
// - `TO_Q_REC_APPROVAL_LEVEL` ("O_Q_REC_APPROVAL_LEVEL", "Documents Approve Levels Report") fires
//   `TO_R_REC_APPROVAL_LEVEL` ("O_R_REC_APPROVAL_LEVEL"): the documents of one voucher dictionary
//   between two codes with the approval level each reached, all of them, the approved ones (at the
//   dictionary's highest level) or the others, within a range of levels;
// - `TO_Q_REC_APPROVAL_USER_LEVEL` ("O_Q_REC_APPROVAL_USER_LEVEL", "Doc. Approve Users Levels
//   Report") fires `TO_R_REC_APPROVAL_USER_LEVEL` ("O_R_REC_APPROVAL_USER_LEVEL"): the users'
//   approval levels per dictionary, grouped by user or by dictionary.
// Both list only the running company's levels (the users' report once listed every company's), and
// every typed code reaches the database as a bound value.
//
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/tables/row_feed.h"

namespace zyl {

class O_Rep_Column;
class O_Rep_Group;
class o_rep_table;

// A level typed above the dictionary's highest level.
inline constexpr T_Result LEVEL_ABOVE_MAX = 13;

// A dictionary with users' approval levels in the session's company, and its highest level.
struct T_Approval_Dict {
  std::string dict_id;
  std::string max_level;  // "1" to "9"
  std::string aname, lname;
};
// The dictionaries the session knows, with a table, that have users' levels above 0 in the company.
T_Result Read_Approval_Dicts(std::string_view session_id, std::vector<T_Approval_Dict>& dicts);

// The documents report's choice of documents.
enum class T_Approval_Status { asAll = 0, asApproved = 1, asNotApproved = 2 };

struct T_Doc_Level_Criteria {
  std::string dict_id;
  std::string from_id, to_id;  // an empty end does not limit
  T_Approval_Status status = T_Approval_Status::asAll;
  int max_level = 0;
  int from_level = 0, to_level = 0;  // 0: not limited (ALL and Not Approved only)
};
struct T_Doc_Level_Row {
  std::string code, aname, lname;
  std::string level;  // "" when none
};
// The documents of the dictionary's table; -1225 for a dictionary without a table.
T_Result Read_Doc_Levels(std::string_view session_id, const T_Doc_Level_Criteria& criteria,
                         std::vector<T_Doc_Level_Row>& rows);

struct T_User_Level_Criteria {
  std::string from_dict, to_dict;
  std::string from_user, to_user;  // an empty end does not limit
  bool by_object = false;          // ordered by dictionary, else by user
};
struct T_User_Level_Row {
  std::string module_id, dict_id, level, user_id, user_aname, user_lname;
};
// The users' levels above 0 of the session's company; rows of a dictionary the session does not know
// are dropped.
T_Result Read_User_Levels_Rep(std::string_view session_id, const T_User_Level_Criteria& criteria,
                              std::vector<T_User_Level_Row>& rows);

// The documents' criteria form.
class TO_Q_REC_APPROVAL_LEVEL : public O_RQForm {
 public:
  explicit TO_Q_REC_APPROVAL_LEVEL(platform::Component* owner);
  const std::vector<T_Approval_Dict>& Dicts() const { return f_dicts; }
  // The chosen dictionary: the code range follows it (cleared), the highest level shows.
  void DICTChangeValue();
  // "Approved" leaves no range of levels to choose.
  void STATUSChangeValue();
  // A level above the highest: LEVEL_ABOVE_MAX (shown), else 0.
  T_Result To_LevelValidate(O_Control& level);
  T_Doc_Level_Criteria Criteria() const;

 protected:
  void Set_Form_Defaults() override;

 private:
  void O_RQFrmProp1StartForm();
  std::vector<T_Approval_Dict> f_dicts;
};

class TO_R_REC_APPROVAL_LEVEL : public O_ROForm {
 public:
  explicit TO_R_REC_APPROVAL_LEVEL(platform::Component* owner);
  o_rep_table* Rep_Table() const { return f_table; }
  const std::vector<T_Doc_Level_Row>& Rows() const { return f_rows; }
  O_Rep_Column* Column(std::string_view id) const;

 private:
  void O_ROFrmProp1StartForm();
  const T_Doc_Level_Row* Row() const;
  std::string STATUSGet_Data_Event(T_Language language) const;
  o_rep_table* f_table = nullptr;
  std::vector<T_Doc_Level_Row> f_rows;
  T_Doc_Level_Criteria f_criteria;
  T_Row_Feed f_feed;
};

// The users' criteria form.
class TO_Q_REC_APPROVAL_USER_LEVEL : public O_RQForm {
 public:
  explicit TO_Q_REC_APPROVAL_USER_LEVEL(platform::Component* owner);
  const std::vector<T_Approval_Dict>& Dicts() const { return f_dicts; }
  T_User_Level_Criteria Criteria() const;

 protected:
  void Set_Form_Defaults() override;

 private:
  void O_RQFrmProp1StartForm();
  std::vector<T_Approval_Dict> f_dicts;
};

class TO_R_REC_APPROVAL_USER_LEVEL : public O_ROForm {
 public:
  explicit TO_R_REC_APPROVAL_USER_LEVEL(platform::Component* owner);
  o_rep_table* Rep_Table() const { return f_table; }
  const std::vector<T_User_Level_Row>& Rows() const { return f_rows; }
  O_Rep_Group* USER_GROUP() const { return f_user_group; }
  O_Rep_Group* OBJ_GROUP() const { return f_obj_group; }
  O_Rep_Column* Column(std::string_view id) const;

 private:
  void O_ROFrmProp1StartForm();
  const T_User_Level_Row* Row() const;
  std::string Dict_Name(T_Language language) const;
  o_rep_table* f_table = nullptr;
  O_Rep_Group* f_user_group = nullptr;
  O_Rep_Group* f_obj_group = nullptr;
  std::vector<T_User_Level_Row> f_rows;
  T_Row_Feed f_feed;
};

// The four forms for creation by id, and their removal.
void Register_Approval_Level_Reports();
void Unregister_Approval_Level_Reports();

}  // namespace zyl
