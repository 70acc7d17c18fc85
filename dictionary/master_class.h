#pragma once

// Master and voucher classes. A document of the ledger (a journal voucher with its lines, an account
// with its sub-tables) is one master business object: a header record (basic_class.h) with any
// number of detail parts (detail_class.h), loaded, saved and deleted together. With every save the
// master also records in S_DICT_TRANS_TBL which dictionary codes the document uses (the accounts a
// voucher's lines name), so that a code in use can be found before it is deleted.
//
// One unit of work per save and per delete: the automatic number, the header, the lines, the
// After_Save event, the cross references and the audit row all stay or all go. A master operation
// runs inside whatever unit of work its caller runs (a posting batch): it joins the session's nested
// transaction and never ends the caller's. Its failure is recorded in the session, so the caller's
// end rolls back; its success records nothing, so an earlier failure of the caller is never erased.
//
// A forced connection, when set, is the session's forced connection for the time of one save or
// delete; the session's transaction then runs on it. Nested master operations share it, and the one
// that set it puts back what was there before.
//
// User-interface thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "dictionary/basic_class.h"
#include "dictionary/detail_class.h"
#include "foundation/enums.h"

namespace zyl {

class O_DB_Info;
class o_data_table_list;

inline constexpr std::string_view DICT_TRANS_TBL = "S_DICT_TRANS_TBL";

class O_PreMaster_Class : public O_Abs_Basic_Class {
 public:
  explicit O_PreMaster_Class(O_Component* owner = nullptr, std::string_view session_id = {});
  ~O_PreMaster_Class() override;

  // The basic creation, then Init_Data.
  void Create() override;

  // --- details (components of the master, listed in the order they were added)
  // A detail with attributes is added unless one with attributes of the same name is listed.
  void Add_Detail(O_Abs_Detail_Class* detail);
  O_Abs_Detail_Class* Get_Detail_Class(int index) const;
  // By the attributes component's name, case-blind; nil.
  O_Abs_Detail_Class* Detail_By_Id(std::string_view detail_id) const;
  int Detail_Count() const { return static_cast<int>(f_details.size()); }
  // A detail for every attributes component of the master, bound to it.
  void Load_Details();

  void set_force_db_info(O_DB_Info* db_info) { f_force_db_info = db_info; }
  void clear_force_db_info() { f_force_db_info = nullptr; }
  O_DB_Info* force_db_info() const { return f_force_db_info; }

  // --- loading
  T_Logic Disk2Header_Class_By_Key() { return O_Abs_Basic_Class::Disk2Class_By_Key(); }
  T_Logic Copy_Disk2Header_Class() { return O_Abs_Basic_Class::Copy_Disk2Class(); }
  // Every detail's rows in order, stopping at a "0"; "1" without details.
  T_Logic Disk2Detail_Class_By_Key();
  T_Logic Disk2Class_By_Key() override;
  T_Logic Disk2Class_By_Flds(const O_Flds& keys, T_Logic match_exact) override;
  T_Logic Disk2Class_By_filter(const O_Flds& keys, std::string_view filter) override;
  T_Logic Copy_Disk2Class() override;

  void Init_Data() override;
  void Init_Rec_Info() override;
  void Swap_Data() override;
  void Init_Swap_Data() override;

  // --- saving and deleting
  // The whole document in one unit of work (see the header comment).
  T_Result Save2Disk() override;
  T_Result Del_From_Disk() override;
  // Parts, for callers that run their own unit of work.
  T_Result Save_Header2Disk();
  T_Result Save_Details2Disk();
  T_Result Del_Header_From_Disk() { return Delete_Record(); }
  T_Result Del_Detail_From_Disk();
  // The cross references of the document's codes, true to the stored lines: the document's earlier
  // rows go and one row per code it now names is written; 0 unless a write fails.
  T_Result Save_Dicts_Trans();
  // Removes every cross reference of the document (its delete); 0 unless the delete fails.
  T_Result Delete_Dicts_Trans();

  // --- conversions
  // The header's saved fields into the record; with a table list, each detail into the list's table
  // whose id is the detail's component name (a new table is made and added when there is none; the
  // list does not own its tables, the caller frees them).
  void class2data(O_Flds& class_flds, o_data_table_list* data_table_list);
  // The reverse: the record into the header, then each detail that has a table of its name.
  void data2class(const O_Flds& class_flds, const o_data_table_list* data_table_list);
  // The id of a detail's table in such a list: its component name, upper-cased.
  static std::string Detail_Table_Id(const O_Abs_Detail_Class& detail);

 protected:
  void Before_Create_Class() override;
  void After_Create_Class() override;
  void Load_Props() override;
  T_Result Write_Document() override;
  T_Result Check_Entered_Values() override;
  void Keep_Save_State() override;
  void Restore_Save_State() override;

 private:
  T_Result Save_Dict_Trans_Row(std::string_view dict_id, std::string_view value, std::string_view counter,
                               std::string_view description);
  // The values of the header properties that take part in descriptions, each followed by " - ".
  std::string Header_Description() const;

  std::vector<O_Abs_Detail_Class*> f_details;  // components of the master
  O_DB_Info* f_force_db_info = nullptr;        // not owned
};

// The class the ledger's master classes derive from: being one is what makes the single-record road
// leave the save and delete events to the master road.
class TMaster_Class : public O_PreMaster_Class {
 public:
  using O_PreMaster_Class::O_PreMaster_Class;

 protected:
  bool Is_Master_Class() const override { return true; }
};

// A voucher: its owner module and the posting operations each voucher class fills in. Its date is
// the basic class's Date_prop.
class TVoucher_Class : public TMaster_Class {
 public:
  explicit TVoucher_Class(O_Component* owner = nullptr, std::string_view session_id = {},
                          std::string_view owner_module_id = {});

  // The master creation; then the owner module given at construction (the creation clears it).
  void Create() override;

  O_Abs_Property* Descr_AProp = nullptr;
  O_Abs_Property* Descr_LProp = nullptr;
  O_Abs_Property* Voucher_Type_Prop = nullptr;
  O_Abs_Property* User_Type_Prop = nullptr;

  virtual void Consalidate() {}
  virtual void UnConsalidate() {}
  virtual T_Result Post() { return 0; }
  virtual void UnPost() {}

 private:
  std::string f_given_owner_module_id;
};

// Sets the object's session when there is an object.
void Set_Class_Session(O_Abs_Class* object, std::string_view session_id);

}  // namespace zyl
