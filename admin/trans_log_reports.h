#pragma once

// The audit log's forms under System Tools > Transaction Log:
// - `TQ_SYS_TRANS_LOG` ("Q_SYS_TRANS_LOG", "Printing Transaction Log ") fires `TR_SYS_TRANS_LOG`
//   ("R_SYS_TRANS_LOG"): the log rows of a user range and a date range, of the operation kinds ticked,
//   of every module or the form's, optionally of one dictionary and a range of its codes, grouped by
//   user;
// - `TQ_TRANS_Log_SUMMARY` ("Q_TRANS_Log_SUMMARY") fires `TR_TRANS_Log_SUMMARY`: per module and user
//   the log-ins, adds, modifies, deletes and prints within the date range (the counts once covered
//   every date, so a pair listed for one day showed its whole history);
// - `TP_SYS_TRANS_LOG_REMOVE` ("P_SYS_TRANS_LOG_REMOVE", "Delete Transaction Log "): deletes the rows of
//   a user range and a date range (Remove_Trans_Log).
// Every criterion reaches the database as a bound value; removal is an administrator's or module
// super user's (checked in the service), writes its own audit row naming the ranges and the number
// of rows in the same unit of work, and tells the user that number.
//
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"
#include "foundation/enums.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/tables/row_feed.h"

namespace zyl {

class O_Rep_Column;
class O_Rep_Group;
class o_rep_table;

// The operation kinds a detailed report may leave out, in the order of its check boxes.
struct T_Trans_Log_Kind {
  const char* ctrl_id;
  const char* op_type;
  const char* acaption;
  const char* lcaption;
};
extern const T_Trans_Log_Kind kTrans_Log_Kinds[8];

struct T_Trans_Log_Criteria {
  std::string from_user, to_user;  // an empty end does not limit
  std::string from_date, to_date;
  std::vector<std::string> left_out_ops;  // operation codes not listed
  std::string module_id;                  // empty: every module
  std::string dict_id;                    // empty: every row
  std::string from_id, to_id;             // codes of dict_id (ignored without it)
};
struct T_Trans_Log_Row {
  std::string user_id, module_id, add_date, add_time, op_type, op_aname, op_lname, form_aname, form_lname,
      dict_id, dict_val, dict_val_type, lname;
};
T_Result Read_Trans_Log(std::string_view session_id, const T_Trans_Log_Criteria& criteria,
                        std::vector<T_Trans_Log_Row>& rows);

struct T_Trans_Log_Count_Row {
  std::string module_id, user_id, user_aname, user_lname;
  long long log_count = 0, add_count = 0, modify_count = 0, delete_count = 0, print_count = 0;
};
// The counts of each module and user pair with rows in the date range, counting only those rows;
// module_id empty: every module. Ordered by module then user, or by user then module.
T_Result Read_Trans_Log_Summary(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                                std::string_view module_id, bool by_user, std::vector<T_Trans_Log_Count_Row>& rows);

// Deletes the rows of every module and operation in the user range and the date range (an empty end
// does not limit) and writes one audit row of the removal (process, the ranges and the number of rows
// deleted), in one unit of work; `deleted` the number of rows. ADMIN_ONLY for a user who is neither
// an administrator nor a super user of the main module.
T_Result Remove_Trans_Log(std::string_view session_id, std::string_view module_id, std::string_view from_user,
                          std::string_view to_user, std::string_view from_date, std::string_view to_date,
                          long long& deleted);

class TQ_SYS_TRANS_LOG : public O_RQForm {
 public:
  explicit TQ_SYS_TRANS_LOG(platform::Component* owner);
  // The dictionaries offered ("" first, for all).
  const std::vector<std::string>& Dict_Ids() const { return f_dict_ids; }
  // The chosen dictionary: the code range follows it, disabled without one.
  void DICTChangeValue();
  T_Trans_Log_Criteria Criteria() const;

 protected:
  void Set_Form_Defaults() override;

 private:
  void O_RQFrmProp1StartForm();
  void Fill_Log_Dicts();
  void Init_Ctrl();
  std::vector<std::string> f_dict_ids;
};

class TR_SYS_TRANS_LOG : public O_ROForm {
 public:
  explicit TR_SYS_TRANS_LOG(platform::Component* owner);
  o_rep_table* Rep_Table() const { return f_table; }
  O_Rep_Group* User_Grp() const { return f_user_grp; }
  const std::vector<T_Trans_Log_Row>& Rows() const { return f_rows; }
  O_Rep_Column* Column(std::string_view id) const;

 private:
  const T_Trans_Log_Row* Row() const;
  std::string DICT_NAMEGet_Data_Event(T_Language language) const;
  std::string MODULE_NAMEGet_Data_Event(T_Language language) const;
  o_rep_table* f_table = nullptr;
  O_Rep_Group* f_user_grp = nullptr;
  std::vector<T_Trans_Log_Row> f_rows;
  T_Row_Feed f_feed;
};

class TQ_TRANS_Log_SUMMARY : public O_RQForm {
 public:
  explicit TQ_TRANS_Log_SUMMARY(platform::Component* owner);
  bool By_User() const;
  std::string Module_Filter() const;  // empty: every module

 protected:
  void Set_Form_Defaults() override;

 private:
  void Init_Ctrl();
};

class TR_TRANS_Log_SUMMARY : public O_ROForm {
 public:
  explicit TR_TRANS_Log_SUMMARY(platform::Component* owner);
  o_rep_table* Rep_Table() const { return f_table; }
  O_Rep_Group* Module_Grp() const { return f_module_grp; }
  O_Rep_Group* User_Grp() const { return f_user_grp; }
  const std::vector<T_Trans_Log_Count_Row>& Rows() const { return f_rows; }
  O_Rep_Column* Column(std::string_view id) const;

 private:
  void O_ROFrmProp1StartForm();
  const T_Trans_Log_Count_Row* Row() const;
  std::string Module_Name(T_Language language) const;
  o_rep_table* f_table = nullptr;
  O_Rep_Group* f_module_grp = nullptr;
  O_Rep_Group* f_user_grp = nullptr;
  std::vector<T_Trans_Log_Count_Row> f_rows;
  T_Row_Feed f_feed;
};

class TP_SYS_TRANS_LOG_REMOVE : public O_PForm {
 public:
  explicit TP_SYS_TRANS_LOG_REMOVE(platform::Component* owner);
  // PROCESS: asks, removes, tells the number of rows deleted (or the refusal); the result.
  T_Result O_PFrmProp1DoIt();
  // The rows the last removal deleted.
  long long Deleted() const { return f_deleted; }

 protected:
  void Set_Form_Defaults() override;

 private:
  long long f_deleted = 0;
};

// The five forms for creation by id, and their removal.
void Register_Trans_Log_Forms();
void Unregister_Trans_Log_Forms();

}  // namespace zyl
