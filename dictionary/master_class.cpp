/*
 * Keeps a document, made of a header record and lists of detail rows, in step between memory,
 * in-memory tables and the database. Details are created from the attribute components found on
 * the master and listed in f_details; loading, state keeping, checking, saving and deleting do the
 * header's part through the base class and then walk that list. A save or delete stops its
 * database steps at the first nonzero result, and op_error is the shared channel through which
 * event handlers can fail it. Cross-reference rows, telling which dictionary codes a document
 * uses, are cleared and rewritten on each save and cleared on delete.
 */
#include "dictionary/master_class.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "dictionary/distr_columns.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The forced connection is the session's for the time of one operation; what was forced before (an
// enclosing master operation's) is put back at the end.
class T_Forced_Connection {
 public:
  // With no connection to force, or no such session, f_set stays false and the destructor leaves
  // the session alone. Otherwise the present connection is read before it is replaced, so nesting
  // unwinds: if an outer operation forced A and this one forces B, the session returns to A.
  T_Forced_Connection(std::string_view session_id, O_DB_Info* db_info) : f_session_id(session_id) {
    if (db_info == nullptr) return;
    o_session* session = find_session(f_session_id);
    if (session == nullptr) return;
    f_previous = session->force_db_info();
    set_session_force_db_info(f_session_id, db_info);
    f_set = true;
  }
  ~T_Forced_Connection() {
    if (!f_set) return;
    if (f_previous != nullptr) {
      set_session_force_db_info(f_session_id, f_previous);
    } else {
      clear_session_force_db_info(f_session_id);
    }
  }
  // A copy would put the earlier connection back a second time, perhaps while another operation's
  // is in force.
  T_Forced_Connection(const T_Forced_Connection&) = delete;
  T_Forced_Connection& operator=(const T_Forced_Connection&) = delete;

 private:
  // The object's own copy, because the destructor needs the id after the caller's view may have
  // gone.
  std::string f_session_id;
  O_DB_Info* f_previous = nullptr;
  bool f_set = false;
};

// The row index is padded with zeros to four places: row 0 gives "0000" and row 12 gives "0012",
// so the texts sort in row order while the index has at most four digits.
std::string Master_Counter_Text(int row) {
  return Pad_Left(std::to_string(row), U'0', 4);
}

// The statement deleting a document's cross-reference rows, its key's values bound to its marks: made
// once per driver the statements are written for (the column names are quoted for it), as
// Delete_Rec makes it, and known to the prepared-text cache by its name, since every save runs it
// with other values only.
struct T_Dict_Trans_Delete {
  std::string driver;
  T_Strings lines;
  std::string id;
};

const T_Dict_Trans_Delete& Dict_Trans_Delete() {
  // One list for each thread, so no lock is needed. The entries are held by pointer, so a
  // reference already returned stays valid when the list grows.
  thread_local std::vector<std::unique_ptr<T_Dict_Trans_Delete>> made;
  const std::string driver = get_current_session_driver();
  for (const std::unique_ptr<T_Dict_Trans_Delete>& statement : made)
    if (statement->driver == driver) return *statement;
  O_Flds key;
  // Only the names matter here; the empty values are placeholders. Delete_Dicts_Trans binds its
  // values in this same order, so a change here must be made there too.
  for (const char* name : {"COMP_ID", "TRANS_DICT_ID", "TRANS_DICT_VAL"}) key.Add_Text_Fld(name, "");
  auto statement = std::make_unique<T_Dict_Trans_Delete>();
  statement->driver = driver;
  // Collects the placeholder values while the text is built and is then dropped, since each run
  // supplies its own values.
  T_Bound_Values marks;
  statement->lines = Delete_Rows_Lines(DICT_TRANS_TBL, &key, "", &marks);
  statement->id = "master cross references delete " + driver;
  made.push_back(std::move(statement));
  return *made.back();
}

}  // namespace

O_PreMaster_Class::O_PreMaster_Class(O_Component* owner, std::string_view session_id)
    : O_Abs_Basic_Class(owner, session_id) {}

// The details are components of the master and freed with it, the last first.
O_PreMaster_Class::~O_PreMaster_Class() {
  f_details.clear();
}

void O_PreMaster_Class::Create() {
  O_Abs_Basic_Class::Create();
  Init_Data();
}

// The list is emptied first, so no detail from an earlier creation is still reachable through it
// while the base step runs.
void O_PreMaster_Class::Before_Create_Class() {
  f_details.clear();
  O_Abs_Basic_Class::Before_Create_Class();
}

void O_PreMaster_Class::After_Create_Class() {
  O_Abs_Basic_Class::After_Create_Class();
  // Set after the base step, so this value stands whatever class type that step may have left.
  Class_Type = T_Class_Type::MASTER_DETAIL_CLASS;
  if (Use_Distr == LOGIC_TRUE) add_distr_props_to_master(*this);
}

// ---------------------------------------------------------------------------------------------
// Conversions to and from field records and in-memory tables

void O_PreMaster_Class::class2data(O_Flds& class_flds, o_data_table_list* data_table_list) {
  // The header is copied in any case; a caller that passes no table list gets the header alone.
  copy_Class2Flds(LOGIC_TRUE, class_flds);
  if (data_table_list == nullptr) return;
  for (O_Abs_Detail_Class* detail : f_details) {
    const std::string id = Detail_Table_Id(*detail);
    O_Data_Table* table = data_table_list->get_data_table(id);
    // A table already listed under the detail's id is filled again rather than doubled. A new one
    // is given its id before it joins the list, and is not freed here.
    if (table == nullptr) {
      table = new O_Data_Table();
      table->Id = id;
      data_table_list->add_data_table(table);
    }
    detail->detail2data_table(*table);
  }
}

// The reverse of class2data, finding tables by the same id. A detail with no table in the list
// keeps the rows it has.
void O_PreMaster_Class::data2class(const O_Flds& class_flds, const o_data_table_list* data_table_list) {
  Copy_Flds2Class(class_flds);
  if (data_table_list == nullptr) return;
  for (O_Abs_Detail_Class* detail : f_details)
    if (const O_Data_Table* table = data_table_list->get_data_table(Detail_Table_Id(*detail)))
      detail->data_table2detail(*table);
}

// Both directions of the conversion build the id here, so case and outer spaces do not matter: "
// Lines " and "LINES" name the same table.
std::string O_PreMaster_Class::Detail_Table_Id(const O_Abs_Detail_Class& detail) {
  return Upper_Text(Trim_Text(detail.Name));
}

void O_PreMaster_Class::Load_Props() {
  Load_Details();
  O_Abs_Basic_Class::Load_Props();
}

// ---------------------------------------------------------------------------------------------
// Details

void O_PreMaster_Class::Load_Details() {
  // The attributes are gathered before any detail is made, so the walk over the components is over
  // by the time New_Component runs.
  std::vector<O_Detailed_Attributes*> attributes;
  for (int i = 0; i < Component_Count(); ++i)
    if (auto* attr = dynamic_cast<O_Detailed_Attributes*>(Get_Component(i))) attributes.push_back(attr);
  for (O_Detailed_Attributes* attr : attributes) {
    // A detail already listed under this name is used again, so a second load binds it anew
    // instead of creating another.
    O_Abs_Detail_Class* detail = Detail_By_Id(attr->Name);
    if (detail == nullptr) {
      detail = New_Component<O_Abs_Detail_Class>();
      detail->Create();
    }
    // Must come before Add_Detail, which compares attribute names to refuse duplicates.
    detail->Detail_Attr = attr;
    Add_Detail(detail);
    detail->Bind_Attributes(attr);
  }
}

// Null, a detail already listed, and a detail whose attribute name matches a listed one regardless
// of case are all ignored without a report. With "Lines" listed, a second detail named "LINES" is
// not added and the first stays.
void O_PreMaster_Class::Add_Detail(O_Abs_Detail_Class* detail) {
  if (detail == nullptr) return;
  for (O_Abs_Detail_Class* listed : f_details)
    if (listed == detail) return;
  if (detail->Detail_Attr != nullptr) {
    for (O_Abs_Detail_Class* listed : f_details)
      if (listed->Detail_Attr != nullptr &&
          Upper_Text(listed->Detail_Attr->Name) == Upper_Text(detail->Detail_Attr->Name))
        return;
  }
  f_details.push_back(detail);
}

// An index outside 0 to Detail_Count() - 1 gives null, so callers can probe without checking the
// range first.
O_Abs_Detail_Class* O_PreMaster_Class::Get_Detail_Class(int index) const {
  if (index < 0 || index >= Detail_Count()) return nullptr;
  return f_details[static_cast<std::size_t>(index)];
}

// Details without attributes cannot be found this way, as the name compared is the attribute's,
// not the detail's own.
O_Abs_Detail_Class* O_PreMaster_Class::Detail_By_Id(std::string_view detail_id) const {
  const std::string wanted = Upper_Text(Trim_Text(detail_id));
  for (O_Abs_Detail_Class* detail : f_details)
    if (detail->Detail_Attr != nullptr && Upper_Text(detail->Detail_Attr->Name) == wanted) return detail;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Loading and state

T_Logic O_PreMaster_Class::Disk2Detail_Class_By_Key() {
  // A master without details counts as loaded. The first LOGIC_FALSE ends the walk, and the
  // details after it are not read; otherwise the last detail's answer is returned.
  T_Logic answer = LOGIC_TRUE;
  for (O_Abs_Detail_Class* detail : f_details) {
    answer = detail->Disk2Class_By_Key();
    if (answer == LOGIC_FALSE) break;
  }
  return answer;
}

// The header is read first and the details only if it was found, since they are then read by key.
// The other three ways of loading below keep the same order and pass any other header answer back
// unchanged.
T_Logic O_PreMaster_Class::Disk2Class_By_Key() {
  const T_Logic found = O_Abs_Basic_Class::Disk2Class_By_Key();
  return found == LOGIC_TRUE ? Disk2Detail_Class_By_Key() : found;
}

T_Logic O_PreMaster_Class::Disk2Class_By_Flds(const O_Flds& keys, T_Logic match_exact) {
  const T_Logic found = O_Abs_Basic_Class::Disk2Class_By_Flds(keys, match_exact);
  return found == LOGIC_TRUE ? Disk2Detail_Class_By_Key() : found;
}

T_Logic O_PreMaster_Class::Disk2Class_By_filter(const O_Flds& keys, std::string_view filter) {
  const T_Logic found = O_Abs_Basic_Class::Disk2Class_By_filter(keys, filter);
  return found == LOGIC_TRUE ? Disk2Detail_Class_By_Key() : found;
}

T_Logic O_PreMaster_Class::Copy_Disk2Class() {
  const T_Logic found = O_Abs_Basic_Class::Copy_Disk2Class();
  return found == LOGIC_TRUE ? Disk2Detail_Class_By_Key() : found;
}

void O_PreMaster_Class::Init_Data() {
  O_Abs_Basic_Class::Init_Data();
  Rec_Exist = LOGIC_FALSE;
  for (O_Abs_Detail_Class* detail : f_details) detail->Init_Data();
}

void O_PreMaster_Class::Init_Rec_Info() {
  O_Abs_Basic_Class::Init_Rec_Info();
  for (O_Abs_Detail_Class* detail : f_details) detail->Init_Rows_Info();
}

void O_PreMaster_Class::Swap_Data() {
  O_Abs_Basic_Class::Swap_Data();
  for (O_Abs_Detail_Class* detail : f_details) detail->Swap_Data();
}

void O_PreMaster_Class::Init_Swap_Data() {
  O_Abs_Basic_Class::Init_Swap_Data();
  for (O_Abs_Detail_Class* detail : f_details) detail->Init_Swap_Data();
}

// Header and rows are kept together and must be restored together by Restore_Save_State, or the
// two would describe different moments of the document.
void O_PreMaster_Class::Keep_Save_State() {
  O_Abs_Basic_Class::Keep_Save_State();
  for (O_Abs_Detail_Class* detail : f_details) detail->Keep_Rows_State();
}

void O_PreMaster_Class::Restore_Save_State() {
  O_Abs_Basic_Class::Restore_Save_State();
  for (O_Abs_Detail_Class* detail : f_details) detail->Restore_Rows_State();
}

// ---------------------------------------------------------------------------------------------
// Saving

T_Result O_PreMaster_Class::Save_Header2Disk() {
  // Only LOGIC_TRUE lets the save go on. The base version is then called by name, so this class's
  // own Save2Disk is not entered.
  if (Do_Before_Save() != LOGIC_TRUE) return OPERATION_REFUSED;
  return O_Abs_Basic_Class::Save2Disk();
}

// The first failing detail ends the loop, and its result is returned so that Write_Document skips
// its later steps.
T_Result O_PreMaster_Class::Save_Details2Disk() {
  for (O_Abs_Detail_Class* detail : f_details)
    if (const T_Result result = detail->Save2Disk(); result != 0) return result;
  return 0;
}

T_Result O_PreMaster_Class::Write_Document() {
  // The header: automatic number already drawn, insert or update, and its audit row.
  T_Result result = O_Abs_Basic_Class::Write_Document();
  if (result == 0) result = Save_Details2Disk();
  // Runs once header and details are written, and only LOGIC_FALSE refuses, whereas the handler
  // before the save must answer LOGIC_TRUE. The cross references come after it, so they take the
  // values as the handler left them.
  if (result == 0 && Do_After_Save() == LOGIC_FALSE) result = OPERATION_REFUSED;
  if (result == 0) result = Save_Dicts_Trans();
  // An event handler that reported a failure through op_error fails the whole unit.
  if (result == 0 && op_error != 0) result = op_error;
  return result;
}

// Checks the header, then each checked column row by row, and stops at the first failure. Cells
// changed before that failure keep their new text.
T_Result O_PreMaster_Class::Check_Entered_Values() {
  if (const T_Result header = O_Abs_Basic_Class::Check_Entered_Values(); header != 0) return header;
  const std::string sid = session_id();
  for (O_Abs_Detail_Class* detail : f_details) {
    const O_Table_Info* table = detail->Table_Info();
    for (int c = 0; c < detail->Col_Count(); ++c) {
      O_Detail_Property* column = detail->Get_Column(c);
      if (column == nullptr || !Entered_Value_Checked(*column)) continue;
      for (int row = 0; row < detail->Rows_Count(); ++row) {
        // A cell without a value object is not skipped: it goes through the check as text like the
        // others.
        if (const O_Value* cell = column->Get_Value(row); cell != nullptr && Entered_Value_Is_Final(*column, *cell))
          continue;
        const std::string entered = column->Get_AsText(row);
        std::string text = entered;
        if (const T_Result result = Check_Entered_Field(sid, table, *column, text); result != 0)
          return result;
        // The check may alter the text it is given. It is written back only if it differs, so
        // unchanged cells are not set again.
        if (text != entered) column->Set_AsText(row, text);
      }
    }
  }
  return 0;
}

T_Result O_PreMaster_Class::Save2Disk() {
  const std::string sid = session_id();
  // One bound for the whole save on a server that stops answering, reconnections included.
  const T_Session_Operation operation(sid);
  T_Saved_Flds_Clearer clearer(Saved_Flds());
  // Cleared before any handler runs, so an error left by an earlier operation cannot fail this
  // one.
  op_error = 0;
  // Locals are destroyed in reverse order, so the earlier connection is put back on return, after
  // the result has been recorded and before the clearer and the operation above end.
  T_Forced_Connection forced(sid, f_force_db_info);
  T_Result result = OPERATION_REFUSED;
  if (Do_Before_Save() == LOGIC_TRUE && op_error == 0) result = Save_In_Unit_Of_Work();
  // Makes the returned result and op_error agree: a nonzero result is copied to op_error, and a
  // result of 0 with op_error at 7 returns 7.
  if (result != 0) {
    op_error = result;
  } else if (op_error != 0) {
    result = op_error;
  }
  // Only a failure is recorded: a success must not erase what an enclosing unit of work recorded.
  if (op_error != 0) Record_Session_Write_Result(sid, op_error);
  return result;
}

T_Result O_PreMaster_Class::Del_Detail_From_Disk() {
  for (O_Abs_Detail_Class* detail : f_details)
    if (const T_Result result = detail->Del_From_Disk(); result != 0) return result;
  return 0;
}

// The handler before the delete is asked outside the transaction, so a refusal opens none. Inside
// it the header goes first, then the details, then the cross references, and all are committed or
// rolled back together.
T_Result O_PreMaster_Class::Del_From_Disk() {
  const std::string sid = session_id();
  op_error = 0;
  T_Forced_Connection forced(sid, f_force_db_info);
  const T_Logic answer = Do_Before_Delete();
  T_Result result = OPERATION_REFUSED;
  if (answer == LOGIC_TRUE && op_error == 0) {
    // Opened after the connection is forced and closed before it is put back, because this block
    // ends before the function does.
    T_Session_Transaction work(sid);
    if (!work.started()) {
      result = work.start_result();
    } else {
      result = Delete_Record();
      if (result == 0) {
        result = Del_Detail_From_Disk();
        if (result == 0) result = Delete_Dicts_Trans();
        // The handler is called even when deleting the details or cross references failed, but not
        // when the header's delete did. Its refusal counts only if there is no earlier failure to
        // report.
        if (Do_After_Delete() == LOGIC_FALSE && result == 0) result = OPERATION_REFUSED;
      }
      if (result == 0 && op_error != 0) result = op_error;
      if (result == 0) {
        // The commit's own result becomes the answer, so a failed commit is reported as a failed
        // delete.
        result = static_cast<T_Result>(work.Commit());
      } else {
        work.Rollback(result);
      }
    }
  }
  if (result != 0) {
    op_error = result;
  } else if (op_error != 0) {
    result = op_error;
  }
  if (op_error != 0) Record_Session_Write_Result(sid, op_error);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Cross references

std::string O_PreMaster_Class::Header_Description() const {
  // Each marked property adds its text and a separator, the last one and empty ones included: "A1"
  // and "Main" give "A1 - Main - ".
  std::string text;
  for (int i = 0; i < Prop_Count(); ++i) {
    const O_Abs_Property* prop = Properties().Get_Prop(i);
    if (prop != nullptr && prop->Save2Dict_Trans == LOGIC_TRUE) text += prop->AsText() + " - ";
  }
  return text;
}

// Needs ID_Prop to be set; Save_Dicts_Trans returns early when it is null. The counter is data and
// not part of the key, so one code used on rows 0 and 3 is passed twice under the same key, with
// "0000" and then "0003".
T_Result O_PreMaster_Class::Save_Dict_Trans_Row(std::string_view dict_id, std::string_view value,
                                                std::string_view counter, std::string_view description) {
  const std::string sid = session_id();
  // The table is shared by every company, whose id is part of its key.
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(sid));
  key.Add_Text_Fld("DICT_ID", dict_id);
  key.Add_Text_Fld("DICT_VAL", value);
  key.Add_Text_Fld("TRANS_DICT_ID", ID_Prop->Dict_Id);
  key.Add_Text_Fld("TRANS_DICT_VAL", ID_Prop->AsText());

  O_Flds data;
  data.Add_Text_Fld("TRANS_COUNTER", counter);
  // A date column takes no empty text (a server refuses it): without a date the column stays null.
  if (Date_prop != nullptr && !Trim_Text(Date_prop->AsText()).empty())
    data.Add_Date_Fld("TRANS_DICT_DATE", Date_prop->AsDate());
  std::string aname;
  std::string lname;
  // Without a dictionary, a named field or a matching property the name stays empty, and its
  // column is still written.
  if (const O_Dict* dict = ID_Prop->Dictionary()) {
    if (const O_Abs_Property* prop = Properties().Get_By_Fld_Name(dict->Name_AFld_Name);
        prop != nullptr && !Trim_Text(dict->Name_AFld_Name).empty())
      aname = prop->AsText();
    if (const O_Abs_Property* prop = Properties().Get_By_Fld_Name(dict->Name_LFld_Name);
        prop != nullptr && !Trim_Text(dict->Name_LFld_Name).empty())
      lname = prop->AsText();
  }
  data.Add_Text_Fld("TRANS_DICT_ANAME", aname);
  data.Add_Text_Fld("TRANS_DICT_LNAME", lname);
  data.Add_Text_Fld("TRANS_ANAME", description);
  data.Add_Text_Fld("TRANS_LNAME", description);
  return Save_Rec(sid, Owner_Module_Id(), DICT_TRANS_TBL, data, key);
}

T_Result O_PreMaster_Class::Delete_Dicts_Trans() {
  // A document without an id property or an id value has nothing to find its rows by, which counts
  // as success.
  if (ID_Prop == nullptr) return 0;
  const std::string doc_id = ID_Prop->AsText();
  if (!Is_Not_Empty_Value(doc_id)) return 0;
  const std::string sid = session_id();
  // As every record write: a unit of work that failed already runs nothing more.
  if (const int recorded = get_session_error_no(sid)) return recorded;
  // A new document's number may have been another's, deleted by a road that left its rows: the
  // rows are deleted on every save.
  const T_Dict_Trans_Delete& statement = Dict_Trans_Delete();
  O_Query query;
  // The query only points at the cached lines; they outlive it because entries are not removed
  // from the thread's list.
  query.SQL_Lines = &statement.lines;
  query.SQL_Id = statement.id;
  query.Take_Bound_Values = true;
  query.Bound_Values = {platform::Value(get_session_comp_id(sid)), platform::Value(ID_Prop->Dict_Id),
                        platform::Value(doc_id)};
  const T_Result result = query.Exec_Query(sid);
  // Finding no rows is normal, as on a first save, and must not fail the unit of work.
  return result == DATA_NOT_EXIST ? 0 : result;
}

// Clears the document's rows, then writes one for each filled code in the detail columns and
// header properties whose dictionary asks for it. Any failure is returned at once.
T_Result O_PreMaster_Class::Save_Dicts_Trans() {
  if (ID_Prop == nullptr) return 0;
  const std::string doc_id = ID_Prop->AsText();
  if (!Is_Not_Empty_Value(doc_id)) return 0;
  // A line whose code changed, or that was removed, must not leave its code looking used by this
  // document: the rows are written afresh from what is stored now.
  if (const T_Result cleared = Delete_Dicts_Trans(); cleared != 0) return cleared;
  // Made when the first row is written: most documents write none.
  std::optional<std::string> header_text;
  const auto header_description = [&]() -> const std::string& {
    if (!header_text) header_text = Header_Description();
    return *header_text;
  };
  const auto writes_trans = [](const O_Abs_Property* prop) {
    return prop != nullptr && prop->Dictionary() != nullptr &&
           prop->Dictionary()->Save_Dict_Trans == LOGIC_TRUE;
  };

  for (O_Abs_Detail_Class* detail : f_details) {
    for (int c = 0; c < detail->Col_Count(); ++c) {
      O_Detail_Property* column = detail->Get_Column(c);
      if (!writes_trans(column)) continue;
      for (int row = 0; row < detail->Rows_Count(); ++row) {
        const O_Row_Info* info = detail->Get_Row_Info(row);
        // A skipped row still uses up its index: with row 1 of three deleted, the counters written
        // are "0000" and "0002".
        if (info != nullptr && info->Deleted == LOGIC_TRUE) continue;  // removed from disk by this save
        const std::string value = column->Get_AsText(row);
        if (!Is_Not_Empty_Value(value)) continue;
        std::string description;
        for (int d = 0; d < detail->Col_Count(); ++d) {
          O_Detail_Property* part = detail->Get_Column(d);
          if (part != nullptr && part->Save2Dict_Trans == LOGIC_TRUE)
            description += part->Get_AsText(row) + " - ";
        }
        // The line's own text ends with a separator, so the header's joins on directly: "Bolt - "
        // and "A1 - " give "Bolt - A1 - ".
        description += header_description();
        const T_Result result =
            Save_Dict_Trans_Row(column->Dictionary()->Id(), value, Master_Counter_Text(row), description);
        if (result != 0) return result;
      }
    }
  }
  // Header codes have no row, so their counter is empty. They come after the lines, so a code used
  // in both places under one dictionary is passed last with the header's data.
  for (int i = 0; i < Prop_Count(); ++i) {
    const O_Abs_Property* prop = Properties().Get_Prop(i);
    if (!writes_trans(prop)) continue;
    const std::string value = prop->AsText();
    if (!Is_Not_Empty_Value(value)) continue;
    const T_Result result = Save_Dict_Trans_Row(prop->Dictionary()->Id(), value, "", header_description());
    if (result != 0) return result;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Vouchers

TVoucher_Class::TVoucher_Class(O_Component* owner, std::string_view session_id,
                               std::string_view owner_module_id)
    : TMaster_Class(owner, session_id), f_given_owner_module_id(owner_module_id) {}

// The module id given to the constructor is applied only here, after the base creation, so the
// voucher has it from the constructor's argument once Create has run.
void TVoucher_Class::Create() {
  TMaster_Class::Create();
  Owner_Module_Id(f_given_owner_module_id);
}

// A null object is accepted and ignored, so callers need not test it first.
void Set_Class_Session(O_Abs_Class* object, std::string_view session_id) {
  if (object != nullptr) object->session_id(session_id);
}

}  // namespace zyl
