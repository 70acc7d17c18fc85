#pragma once

// The basic business class: everything that touches one record on disk. O_Abs_Basic_Class reads its
// record by key or filter, tells whether it exists, validates a typed code against it (existence,
// summary codes, held codes, secured codes), draws an automatic number for a new record, writes it as
// an insert or an update by its serial, deletes it, and writes the audit row of each save and delete.
// It also answers questions about the levelled code of its ID property and whether other tables use
// the record. Master and voucher classes (master_class.h) take its single-record road for their
// header.
//
// Units of work. A save is one unit of work (T_Session_Transaction): the number drawn, the record
// written, the After_Save event and the audit row either all stay or all go. An After_Save refusal
// therefore rolls the written row back; inside a unit of work the caller runs, the refusal is recorded
// in the session like any failed write, so the caller's end rolls back too. A numbered save that is
// the outermost unit draws again when another user stored the same number first (numbering.h).
// After a failed save the object is as before it (ID, serial and Rec_Exist put back), since nothing
// of it is on disk.
//
// A delete is one unit of work as well; its audit row is written only when the delete succeeded.
//
// Events receive a T_Logic that starts as "1"; "0" refuses, and the operation answers -1054.
// User-interface thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "dictionary/business_object.h"
#include "dictionary/properties.h"
#include "foundation/enums.h"

namespace zyl {

class O_Dict;
class O_Fld_Transaction;
struct T_Value_Rows;

// "Cancelling database operations .. Rollback is done": an event refused the operation.
inline constexpr T_Result OPERATION_REFUSED = -1054;
// How many times a save runs its whole unit of work while the data is busy.
inline constexpr int SAVE_BUSY_TRIES = 4;
inline constexpr T_Result INVALID_FIELD_DATA = -1108;  // "Invalid Data in The Current Field"

// 0, or why the value entered in the property cannot be stored: INVALID_DATE for a day the session's
// calendar does not have (the empty date is allowed); INVALID_FIELD_DATA for a control character in a
// code or key (a property with a dictionary or a key order), which is refused rather than removed. A
// code or key loses its outer blanks in the text, as a stored text does when it is read back; a date
// takes its stored form "YYYY-MM-DD".
T_Result Check_Entered_Value(const O_Abs_Property& prop, std::string& text);
// Whether Check_Entered_Value looks at the property's values at all (a date, a code or a key): the
// others are passed as they are, so a caller checking many values need not copy theirs.
bool Entered_Value_Checked(const O_Abs_Property& prop);
// True when Check_Entered_Value would accept the value's text as it is, told without copying it: a
// code or key held as text, of printable ASCII with no blank at either end (nearly every one). False
// leaves the answer to Check_Entered_Value.
bool Entered_Value_Is_Final(const O_Abs_Property& prop, const O_Value& value);
// Check_Entered_Value with a refusal kept where the record layer keeps its own (Last_Value_Refusal),
// naming the property's column (its name when it has none) and the table.
T_Result Check_Entered_Field(std::string_view session_id, const O_Table_Info* table, const O_Abs_Property& prop,
                             std::string& text);
inline constexpr T_Result CODE_NOT_EXIST = -1106;   // "Code Does Not Exist In Master File .... "
inline constexpr T_Result CODE_IS_SECURED = -1110;  // "CODE IS SECURED .. CAN NOT BE ACCESSED"
inline constexpr T_Result EMPTY_KEY_VALUE = -1174;  // "EMPTY KEY VALUE IS NOT ALLOWED"

class O_Abs_Basic_Class : public O_Abs_Class {
 public:
  explicit O_Abs_Basic_Class(O_Component* owner = nullptr, std::string_view session_id = {});
  ~O_Abs_Basic_Class() override;

  // The base creation; then, when no session was given, the process's current session id.
  void Create() override;

  // The result code of the last master operation; 0 after construction.
  T_Result op_error = 0;
  // The record's date (dated automatic numbers) and its code (numbering, validation, audit).
  O_Abs_Property* Date_prop = nullptr;
  O_Abs_Property* ID_Prop = nullptr;
  // "1" when the current record was found on disk or saved.
  T_Logic Rec_Exist = LOGIC_FALSE;

  T_Logic_Event Before_Save;
  T_Logic_Event After_Save;
  T_Logic_Event Before_Delete;
  T_Logic_Event After_Delete;

  // The form, key and operation on whose behalf the object works (written into the audit row). The
  // name falls back on the owner's component name.
  std::string owner_form_name() const;
  void owner_form_name(std::string_view name) { f_owner_form_name = std::string(name); }
  std::string owner_form_key;
  T_Form_Operation owner_form_op = T_Form_Operation::foNone;
  // The owning form writes the audit row of this object's save or delete itself (in the same unit of
  // work): the object writes none, so the operation is listed once.
  bool owner_form_logs = false;

  // The class's Dict_Id, else the ID property's.
  std::string Get_Dict_Id() const override;
  void Init_Data() override;
  void Init_Rec_Info() override;

  // --- properties by name
  std::string get_prop_astext(std::string_view prop_id) const;
  std::string get_fld_name_astext(std::string_view fld_name) const;
  void set_prop_astext(std::string_view prop_id, std::string_view value);
  void Set_Key_Prop(std::string_view prop_id, std::int32_t key_order);
  // The property's value buffer becomes the given value (the caller keeps owning it).
  void Set_Signature(std::string_view prop_id, O_Value* signature);

  // --- reading
  // "1" when the table has a row matching the key (Rec_Exist takes the answer).
  T_Logic Flds_Is_Exist(const O_Flds& keys, T_Logic match_exact);
  virtual T_Logic Key_Is_Exist();
  // The first row matching the key and the condition into the object; Rec_Exist answers.
  virtual T_Logic Disk2Class_By_filter(const O_Flds& keys, std::string_view filter);
  virtual T_Logic Disk2Class_By_Flds(const O_Flds& keys, T_Logic match_exact);
  virtual T_Logic Disk2Class_By_Key();
  virtual T_Logic Copy_Disk2Class();
  // The next row by key (last key field greater) into the object; Rec_Exist stays as it is.
  virtual T_Logic Copy_Next2Class();

  // --- the levelled code (of the property named id_prop_text, or of ID_Prop)
  virtual T_Logic Is_Father(std::string_view id_prop_text, std::string_view id);
  virtual T_Logic Is_Ancestor(std::string_view id_prop_text, std::string_view id);
  virtual int Get_Level();
  // The record one level above into father; "0" for a level-1 code.
  virtual T_Logic Get_Father_From_Disk(O_Abs_Basic_Class& father);
  // -1109 when the record's HELD column is "1"; 0.
  virtual T_Result Is_Active();
  // "1" when another record refers to this one (the dictionary's field transactions).
  virtual T_Logic Has_Transaction();
  virtual T_Result Valid_Class(T_Logic class_must_detail, T_Logic class_must_active,
                               T_Logic class_must_secured);

  // --- writing
  // Draws the automatic number into the ID property when the record is new, numbered by its
  // dictionary and still without an ID. Call it inside the unit of work that stores the number;
  // Save2Disk does its own drawing inside its unit of work.
  T_Result Fill_Auto_Number_Props();
  // 0 = saved.
  virtual T_Result Save2Disk();
  virtual T_Result Del_From_Disk();
  // Writes the audit row of the operation; the writer's result.
  T_Result Log_Operation(T_Form_Operation op);
  // Updates the named (";"-separated property names) columns of the current record in place.
  T_Result Update_Flds(std::string_view list);

  T_Logic Do_Before_Save();
  T_Logic Do_After_Save();
  T_Logic Do_Before_Delete();
  T_Logic Do_After_Delete();

  // The field transactions of the class's dictionary, copied on first use with the class's company.
  const std::vector<std::unique_ptr<O_Fld_Transaction>>& Trans_Tables() const { return f_trans_tables; }
  void Load_Trans_Tables();

 protected:
  void After_Create_Class() override;
  // A master class leaves the save and delete events of the single record to its own road.
  virtual bool Is_Master_Class() const { return false; }

  // The saved record: saved properties with S_SERIAL, the key fields, Add_Saved_Flds, REC_OWNER and
  // the caller's Saved_Flds; a name already present is not added again.
  void get_saved_flds(O_Flds& flds);
  // Updates the row the object holds (Rec_Exist; by its serial: Update_Own_Row), failing with
  // RECORD_NOT_STORED when that row is gone; inserts a record the object does not hold. No events,
  // no audit.
  T_Result Write_Record();
  // The rules the stored row carries, asked inside the unit of work that updates or deletes it, of
  // what is stored rather than what the object loaded: a row approved above the session user's level
  // for its owner is refused (Check_Stored_Close_Level: -1127, -1128), whoever calls the save or the
  // delete; a written record (a save) that carries a CLOSE_LEVEL other than the stored one was read
  // before another user's approval (-1176). 0 for a dictionary without levels and for a row not found.
  T_Result Check_Stored_Row(const O_Flds* written);
  // What runs inside the save's unit of work after the number is drawn: the record, After_Save
  // (except for a master) and the audit row. A master adds its details and cross references.
  virtual T_Result Write_Document();
  // The save's unit of work: draws the number when one is due, then Write_Document; commits on 0,
  // rolls back otherwise, and puts the object's ID, serial and Rec_Exist back after a failure. The
  // outermost unit is run again when the data was busy (SAVE_BUSY_TRIES in all), then DATA_BUSY.
  T_Result Save_In_Unit_Of_Work();
  // One run of the unit of work (a taken number drawn again inside it when outermost).
  T_Result Save_Unit_Once(bool outermost);
  // A commit that failed for a record that was new: 0 when the row of its serial is stored all the
  // same (the link broke after the server committed), else the failure.
  T_Result Settle_Failed_Commit(T_Result result);
  // What was entered, checked before anything is written (so it stays for the user to correct):
  // Check_Entered_Value for every property; a master adds its detail rows.
  virtual T_Result Check_Entered_Values();
  // A dated document (Date_prop set) is a day inside the owner module's open periods, whatever road
  // saves it (check_document_date); 0 for an undated one.
  virtual T_Result Check_Document_Date();
  // The single-record delete inside its unit of work (events unless a master).
  T_Result Delete_Record();
  // The object's state before a save (Rec_Exist, the serial, the ID), put back when the save's unit
  // of work fails or a taken number is drawn again; a master adds its details' row states.
  virtual void Keep_Save_State();
  virtual void Restore_Save_State();

 private:
  // What Fill_Auto_Number_Props and the save draw with; nil dictionary when no number is due.
  struct T_Auto_Number_Request {
    O_Dict* dict = nullptr;
    std::string date;
    std::string lead;
  };
  T_Auto_Number_Request Auto_Number_Request();

  // get_saved_flds with Add_Saved_Flds's fields already made.
  void get_saved_flds(O_Flds& flds, const O_Flds& added);
  // The record get_saved_flds makes for a new record (its serial the value given), as the names and
  // values Add_Value_Rows_Info takes: each name once, the first value of a name kept, as the record
  // keeps it. False (rows then undefined) when only the record can tell it: a compound part, a blank
  // name, a property named S_SERIAL, a key column the record lacks.
  bool Saved_Value_Row(const O_Flds& added, const O_Value& serial, const O_Value& owner, T_Value_Rows& rows);
  // The names the properties give a new record, found at one save and taken again at the next while
  // every property is the same, with the same saved flag, column, key order and key dictionary.
  struct T_Saved_Layout {
    struct T_Fact {
      const O_Abs_Property* prop = nullptr;
      T_Logic saved = LOGIC_FALSE;
      std::string fld_name;  // the names below are views of these
      std::int32_t key_order = 0;
      const O_Dict* dict = nullptr;
    };
    std::vector<T_Fact> facts;  // one per property, in their order
    std::vector<int> taken;     // the properties giving the record's names in order; -1: S_SERIAL
    bool owner_named = false;   // a property's column is REC_OWNER
    bool by_value = false;      // false: only the record can tell it
    bool made = false;
  };
  bool Saved_Layout_Holds() const;
  void Make_Saved_Layout();
  T_Saved_Layout f_saved_layout;
  // Inserts the object's new record (Record_Key its serial) with the standard columns.
  T_Result Add_New_Record();

  // Whether the record's own insert or update failed in the last Write_Record.
  bool f_record_write_failed = false;
  T_Logic f_kept_rec_exist = LOGIC_FALSE;
  std::string f_kept_record_key;
  std::string f_kept_id;
  std::string f_owner_form_name;
  bool f_session_given = false;
  std::vector<std::unique_ptr<O_Fld_Transaction>> f_trans_tables;
  bool f_trans_tables_loaded = false;
};

}  // namespace zyl
