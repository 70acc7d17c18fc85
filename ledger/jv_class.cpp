#include "ledger/jv_class.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/connections.h"
#include "database/query.h"
#include "database/records.h"
#include "database/savepoints.h"
#include "database/table_schema_ops.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "dictionary/distr_columns.h"
#include "dictionary/module_config.h"
#include "dictionary/numbering.h"
#include "dictionary/periods.h"
#include "dictionary/record_security.h"
#include "forms/record_locks.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_params.h"
#include "ledger/gl_routines.h"
#include "ledger/jv_tables.h"
#include "ledger/jvr_types.h"

namespace zyl {

namespace {

int Dict_Decimals_Or(std::string_view session_id, std::string_view dict_id, long long fallback) {
  if (get_session_dict(session_id, dict_id) != nullptr) return get_dict_decimals(session_id, dict_id);
  return fallback > 0 ? static_cast<int>(fallback) : 2;
}

bool Is_Set(std::string_view flag) {
  return Trim_Text(flag) == "1";
}

// The texts a number value keeps for an amount that is no finite number.
bool Holds_No_Finite_Amount(const O_Value& cell) {
  const std::string& text = cell.Text();
  // An amount's text ends in a digit: only the three end in a letter.
  if (text.empty() || (text.back() != 'N' && text.back() != 'F')) return false;
  return cell.Data_Type() == T_Data_Type::IS_NUMBER && (text == "NaN" || text == "INF" || text == "-INF");
}

// Writes 0 or 1 into a number cell. A cell whose text already reads as that number without a doubt
// (its own digit; no text at all for 0) is left as it is: writing would read the text, find the same
// number and change nothing. Any other text or type is written as before.
void Set_Zero_Or_One(O_Detail_Property* column, int row, bool one) {
  if (const O_Value* cell = column->Get_Value(row); cell != nullptr && cell->Data_Type() == T_Data_Type::IS_NUMBER) {
    const std::string& text = cell->Text();
    if (text == (one ? "1" : "0") || (!one && text.empty())) return;
  }
  column->Set_AsNum(row, one ? 1 : 0);
}

// Both amounts rounded to the decimals and compared.
bool Same_Amount(int decimals, long double a, long double b) {
  return Round_Num(decimals, a) == Round_Num(decimals, b);
}

}  // namespace

int Local_Amount_Decimals(std::string_view session_id) {
  return Dict_Decimals_Or(session_id, LOCAL_AMOUNT_DICT, Get_GL_Params(session_id).Number("GL_DECIMALS"));
}

int Curr_Amount_Decimals(std::string_view session_id) {
  return Dict_Decimals_Or(session_id, CURR_AMOUNT_DICT, Get_GL_Params(session_id).Number("GL_DECIMALS"));
}

int Curr_Rate_Decimals(std::string_view session_id) {
  return Dict_Decimals_Or(session_id, CURR_RATE_DICT, Get_GL_Params(session_id).Number("GL_CURR_DECIMALS"));
}

std::string GL_Instance_Marker_Name() {
  // The program's own instance marker (installed by its start-up) when there is one, so preview
  // rows name the same instance as its marker file; a process without it uses its process id.
  if (std::string name = Lock_Instance_Name(); !name.empty()) return name;
  return "T$GL" + std::to_string(static_cast<long long>(getpid()));
}

// ---------------------------------------------------------------------------------------------
// Design

TC_GL_JVR::TC_GL_JVR(O_Component* owner, std::string_view session_id, std::string_view owner_module_id)
    : TVoucher_Class(owner, session_id, owner_module_id) {}

O_Property* TC_GL_JVR::Header(const char* name, T_Property_Type type, const char* field, const char* dict) {
  auto* prop = New_Component<O_Property>();
  prop->Name = name;
  prop->Prop_Type(type);
  prop->Fld_Name(field);
  prop->Dict_Id = dict;
  return prop;
}

O_Detail_Property* TC_GL_JVR::Column(const char* name, T_Property_Type type, const char* field,
                                     const char* dict) {
  auto* column = New_Component<O_Detail_Property>();
  column->Name = name;
  column->Prop_Type(type);
  column->Fld_Name(field);
  column->Dict_Id = dict;
  column->Detailed_Attributes(JVR_TRANS);
  return column;
}

void TC_GL_JVR::Design() {
  Dict_Id = "JVR";
  table_Info_name = std::string(JVR_HEADER_TBL);
  Serial_Module_Id("GL");
  JVR_TYPE = Header("JVR_TYPE", T_Property_Type::PROPERTY_ID, "JVR_TYPE", "JVR_TYPE");
  JVR_TYPE->Key_order = 1;
  TRANS_NO = Header("TRANS_NO", T_Property_Type::PROPERTY_ID, "TRANS_NO", "JVR");
  TRANS_NO->Key_order = 2;
  TRANS_DATE = Header("TRANS_DATE", T_Property_Type::PROPERTY_DATE, "TRANS_DATE");
  ANAME = Header("AName", T_Property_Type::PROPERTY_TEXT, "ANAME");
  LNAME = Header("LNAME", T_Property_Type::PROPERTY_TEXT, "LNAME");
  VOID = Header("VOID", T_Property_Type::PROPERTY_LOGIC, "VOID");
  POSTED = Header("POSTED", T_Property_Type::PROPERTY_LOGIC, "POSTED");
  CONSALID_VOUCHER_ID = Header("CONSALID_VOUCHER_ID", T_Property_Type::PROPERTY_TEXT, "CNSLD_JVR");
  RECURRING_VOUCHER_ID = Header("RECURRING_VOUCHER_ID", T_Property_Type::PROPERTY_TEXT, "RECUR_ID");
  CONSLD = Header("CONSLD", T_Property_Type::PROPERTY_TEXT, "CONSLD");
  PERIOD = Header("PERIOD", T_Property_Type::PROPERTY_TEXT, "PERIOD");
  JVR_SOURCE = Header("JVR_SOURCE", T_Property_Type::PROPERTY_TEXT, "JVR_SOURCE");
  REF_NO = Header("REF_NO", T_Property_Type::PROPERTY_TEXT, "REF_NO");
  GL_POST_BATCH_ID = Header("GL_POST_BATCH_ID", T_Property_Type::PROPERTY_TEXT, "OWNER");
  DISTR_ID = Header("DISTR_ID", T_Property_Type::PROPERTY_TEXT, "DISTR_ID");
  // Further settings of the voucher as NAME=VALUE lines (IS_CURR_DIFF: a currency-difference voucher).
  S_PARAM = Header("S_PARAM", T_Property_Type::PROPERTY_TEXT, "S_PARAM");
  for (O_Property* flag : {VOID, POSTED}) flag->Init_Value().AsText("0");
  CONSLD->Init_Value().AsText("0");
  ID_Prop = TRANS_NO;
  Date_prop = TRANS_DATE;
  Descr_AProp = ANAME;
  Descr_LProp = LNAME;
  Voucher_Type_Prop = JVR_TYPE;

  JVR_TRANS = New_Component<O_Detailed_Attributes>();
  JVR_TRANS->Name = "JVR_TRANS";
  JVR_TRANS->Table_Info_name = std::string(TRANSACTION_TBL);
  JVR_TRANS->Grid_Id = "JVR_GRID";
  // One "DA_" column per distribution dictionary of the module, added to the lines table as needed.
  JVR_TRANS->Use_Distr = LOGIC_TRUE;
  for (const char* key : {"JVR_TYPE", "TRANS_NO"}) JVR_TRANS->KeyProperties().Add_Name(key);
  for (const char* extra : {"TRANS_DATE", "PERIOD", "VOID", "POSTED", "CONSLD"})
    JVR_TRANS->ExtraProperties().Add_Name(extra);
  const auto num = T_Property_Type::PROPERTY_NUM;
  const auto text = T_Property_Type::PROPERTY_TEXT;
  ROW_COUNT = Column("ROW_COUNT", text, "COUNTER");
  GL_AC_ID = Column("GL_AC_ID", T_Property_Type::PROPERTY_ID, "GL_AC_ID", "ACC");
  ID_ACC = Column("ID_ACC", T_Property_Type::PROPERTY_ID, "ID_ID", "ID");
  CC_ID = Column("CC_ID", T_Property_Type::PROPERTY_ID, "CC_ID", "CC");
  DEBIT = Column("DEBIT", num, "DEBIT");
  CREDIT = Column("CREDIT", num, "CREDIT");
  CUR_CREDIT = Column("CUR_CREDIT", num, "CUR_CREDIT");
  CUR_DEBIT = Column("CUR_DEBIT", num, "CUR_DEBIT");
  CURR_ID = Column("CURR_ID", T_Property_Type::PROPERTY_ID, "CURR_ID", "CURR");
  CURR_RATE = Column("CURR_RATE", num, "CURR_RATE");
  ADESCR = Column("ADESCR", text, "ADESCR");
  LDESCR = Column("LDESCR", text, "LDESCR");
  DOC_TYPE = Column("DOC_TYPE", T_Property_Type::PROPERTY_ID, "DOC_TYPE", "DOC");
  DOC_NO = Column("DOC_NO", text, "DOC_NO");
  DOC_DATE = Column("DOC_DATE", text, "DOC_DATE");
  DOC_AMOUNT = Column("DOC_AMOUNT", num, "DOC_AMOUNT");
  Column("DOC_ADESRC", text, "DOC_ADESCR");
  Column("DOC_LDESRC", text, "DOC_LDESCR");
  PRJ_ID = Column("PRJ_ID", T_Property_Type::PROPERTY_ID, "PRJ_ID", "PRJ");
  ORG_DOC_TYPE = Column("ORG_DOC_TYPE", T_Property_Type::PROPERTY_ID, "ORG_DOC_TYPE", "DOC");
  ORG_DOC_NO = Column("ORG_DOC_NO", text, "ORG_DOC_NO");
  APPLY2DOC = Column("APPLY2DOC", T_Property_Type::PROPERTY_LOGIC, "APPLY2DOC");
  CURR_DIFF_ID = Column("CURR_DIFF_ID", T_Property_Type::PROPERTY_ID, "CURR_DIFF_ID", "CURR");
  VALUE_DATE = Column("VALUE_DATE", text, "VALUE_DATE");
  AC_GRP = Column("AC_GRP", text, "AC_GRP");
  AC_GRP->Saved = LOGIC_FALSE;
  JVR_TRANS->Counter_Col = ROW_COUNT;
}

void TC_GL_JVR::After_Create_Class() {
  TVoucher_Class::After_Create_Class();
  // The preview lines take the same distribution columns as the lines (the class switches to them).
  add_distr_columns_by_name(session_id(), TRANSACTION_PREVIEW_TBL);
  Before_Save = [this](T_Logic& result) { JVR_VoucherBefore_Save(result); };
  After_Save = [this](T_Logic& result) {
    if (result == LOGIC_TRUE) result = Check_Saved_Balance();
  };
}

// ---------------------------------------------------------------------------------------------
// Header state

T_Logic TC_GL_JVR::Is_Posted_before() const {
  return Is_Set(POSTED->AsText()) ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic TC_GL_JVR::Is_Void() const {
  return Is_Set(VOID->AsText()) ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic TC_GL_JVR::IS_CONSALIDATED_BEFORE() const {
  return Is_Set(CONSLD->AsText()) ? LOGIC_TRUE : LOGIC_FALSE;
}

void TC_GL_JVR::IS_CONSALIDATED_BEFORE(T_Logic value) {
  CONSLD->AsText(std::string(1, value));
}

void TC_GL_JVR::Set_JVR_Type(std::string_view jv_type) {
  JVR_TYPE->AsText(Upper_Text(Trim_Text(jv_type)));
  Bind_Number_Dict();
}

void TC_GL_JVR::Bind_Number_Dict() {
  const std::string type = Trim_Text(JVR_TYPE->AsText());
  if (type.empty()) return;
  if (f_keep_accounts && type == f_number_dict_of) return;
  Load_Dict_From_Main_Prop("JVR", TRANS_NO, Upper_Text(type));
  if (f_keep_accounts) f_number_dict_of = type;
}

// ---------------------------------------------------------------------------------------------
// Lines

int TC_GL_JVR::Add_Trans_Line(const T_GL_JVR_Detail& d) {
  const int row = Lines().Add_Empty_Row() - 1;
  Fill_Trans_Line(row, d);
  return row;
}

void TC_GL_JVR::Add_Trans_Lines(const std::vector<T_GL_JVR_Detail>& lines) {
  if (lines.empty()) return;
  const int count = static_cast<int>(lines.size());
  const int first = Lines().Add_Empty_Rows(count) - count;
  if (first < 0) return;  // a voucher without line columns has no rows
  for (int i = 0; i < count; ++i) Fill_Trans_Line(first + i, lines[static_cast<std::size_t>(i)]);
}

void TC_GL_JVR::Fill_Trans_Line(int row, const T_GL_JVR_Detail& d) {
  GL_AC_ID->Set_AsText(row, d.GL_Ac);
  ID_ACC->Set_AsText(row, d.GL_Id);
  CC_ID->Set_AsText(row, d.CC_id);
  PRJ_ID->Set_AsText(row, d.PRJ_id);
  CURR_ID->Set_AsText(row, d.Curr_ID);
  CURR_RATE->Set_AsNum(row, d.Curr_Rate);
  DEBIT->Set_AsNum(row, d.Debit);
  CREDIT->Set_AsNum(row, d.Credit);
  CUR_DEBIT->Set_AsNum(row, d.Curr_Debit);
  CUR_CREDIT->Set_AsNum(row, d.Curr_Credit);
  ADESCR->Set_AsText(row, d.ADescr);
  LDESCR->Set_AsText(row, d.LDescr);
  DOC_NO->Set_AsText(row, d.Doc_No);
  DOC_DATE->Set_AsText(row, d.Doc_Date);
  ORG_DOC_TYPE->Set_AsText(row, d.Org_Doc_Type);
  ORG_DOC_NO->Set_AsText(row, d.Org_Doc_No);
}

void TC_GL_JVR::Add_Dict_Distr_Flds(const O_Flds& record, int row) {
  copy_row_distr_values(row, record, Lines());
}

int TC_GL_JVR::Get_Data_Row_No(int current_row, std::string_view account, std::string_view project,
                               std::string_view cost_centre, std::string_view analytical) const {
  for (int row = 0; row < Lines_Count(); ++row) {
    if (row == current_row) continue;
    if (GL_AC_ID->Get_AsText(row) == account && ID_ACC->Get_AsText(row) == analytical &&
        CC_ID->Get_AsText(row) == cost_centre && PRJ_ID->Get_AsText(row) == project)
      return row;
  }
  return -1;
}

long double TC_GL_JVR::Total_Debit() const {
  long double total = 0;
  for (int row = 0; row < Lines_Count(); ++row) total += DEBIT->Get_AsNum(row);
  return Round_Num(Amount_Decimals(), total);
}

long double TC_GL_JVR::Total_Credit() const {
  long double total = 0;
  for (int row = 0; row < Lines_Count(); ++row) total += CREDIT->Get_AsNum(row);
  return Round_Num(Amount_Decimals(), total);
}

int TC_GL_JVR::Amount_Decimals() const {
  if (!f_keep_accounts) return Local_Amount_Decimals(session_id());
  if (f_decimals < 0) f_decimals = Local_Amount_Decimals(session_id());
  return f_decimals;
}

// ---------------------------------------------------------------------------------------------
// Merging like lines

namespace {

// Two lines are alike when account, currency, analytical number, project, cost centre and every
// distribution column ("DA_" + dictionary) hold the same codes.
bool Lines_Alike(O_Abs_Detail_Class& lines, int a, int b) {
  for (const char* field : {"GL_AC_ID", "CURR_ID", "ID_ID", "PRJ_ID", "CC_ID"}) {
    O_Detail_Property* column = lines.Col_By_Fld_Name(field);
    if (column != nullptr && Trim_Text(column->Get_AsText(a)) != Trim_Text(column->Get_AsText(b))) return false;
  }
  for (int c = 0; c < lines.Col_Count(); ++c) {
    O_Detail_Property* column = lines.Get_Column(c);
    if (column == nullptr || Upper_Text(column->Fld_Name()).rfind("DA_", 0) != 0) continue;
    if (Trim_Text(column->Get_AsText(a)) != Trim_Text(column->Get_AsText(b))) return false;
  }
  return true;
}

}  // namespace

void TC_GL_JVR::Optimize_Line(int row) {
  O_Abs_Detail_Class& lines = Lines();
  for (int earlier = 0; earlier < row; ++earlier) {
    if (!Lines_Alike(lines, earlier, row)) continue;
    const long double net = DEBIT->Get_AsNum(earlier) + DEBIT->Get_AsNum(row) - CREDIT->Get_AsNum(earlier) -
                            CREDIT->Get_AsNum(row);
    const long double curr_net = CUR_DEBIT->Get_AsNum(earlier) + CUR_DEBIT->Get_AsNum(row) -
                                 CUR_CREDIT->Get_AsNum(earlier) - CUR_CREDIT->Get_AsNum(row);
    DEBIT->Set_AsNum(earlier, net >= 0 ? net : 0);
    CREDIT->Set_AsNum(earlier, net >= 0 ? 0 : -net);
    CUR_DEBIT->Set_AsNum(earlier, curr_net >= 0 ? curr_net : 0);
    CUR_CREDIT->Set_AsNum(earlier, curr_net >= 0 ? 0 : -curr_net);
    CURR_RATE->Set_AsNum(earlier, curr_net != 0 ? std::fabs(net) / std::fabs(curr_net) : 0);
    lines.Delete_Detail(row);
    return;
  }
}

void TC_GL_JVR::Optimize(T_Optimize_Side side) {
  Apply_Income_Analysis();
  for (int row = Lines_Count() - 1; row > 0; --row) {
    if (side == T_Optimize_Side::Debit && DEBIT->Get_AsNum(row) == 0) continue;
    if (side == T_Optimize_Side::Credit && CREDIT->Get_AsNum(row) == 0) continue;
    Optimize_Line(row);
  }
  // Balanced lines go; a currency line's rate follows its remaining amounts.
  for (int row = 0; row < Lines_Count();) {
    const long double curr_net = CUR_DEBIT->Get_AsNum(row) - CUR_CREDIT->Get_AsNum(row);
    if ((CUR_DEBIT->Get_AsNum(row) > 0 || CUR_CREDIT->Get_AsNum(row) > 0) && curr_net != 0)
      CURR_RATE->Set_AsNum(row, (DEBIT->Get_AsNum(row) - CREDIT->Get_AsNum(row)) / curr_net);
    if (DEBIT->Get_AsNum(row) == CREDIT->Get_AsNum(row)) {
      Lines().Delete_Detail(row);
      continue;
    }
    ++row;
  }
}

// ---------------------------------------------------------------------------------------------
// Balance

// The tolerance is judged on the difference with one digit more than the amounts keep, so that
// 0.021 is not taken for 0.02; what is absorbed is the difference at the amount decimals.
void TC_GL_JVR::Adjust_Curr_Diff() {
  const int decimals = Amount_Decimals();
  long double raw = 0;
  for (int row = 0; row < Lines_Count(); ++row) raw += DEBIT->Get_AsNum(row) - CREDIT->Get_AsNum(row);
  const long double diff = Round_Num(decimals, raw);
  if (diff == 0 || Lines_Count() == 0 || std::fabs(Round_Num(decimals + 1, raw)) > 0.02L + 1e-12L) return;
  if (DEBIT->Get_AsNum(0) > 0) {
    DEBIT->Set_AsNum(0, Round_Num(decimals, DEBIT->Get_AsNum(0) - diff));
  } else if (CREDIT->Get_AsNum(0) > 0) {
    CREDIT->Set_AsNum(0, Round_Num(decimals, CREDIT->Get_AsNum(0) + diff));
  }
}

T_Logic TC_GL_JVR::JV_Is_Balanced() {
  Adjust_Curr_Diff();
  return Same_Amount(Amount_Decimals(), Total_Debit(), Total_Credit()) ? LOGIC_TRUE
                                                                                          : LOGIC_FALSE;
}

void TC_GL_JVR::fill_period() {
  const int period = get_period_num(session_id(), "GL", TRANS_DATE->AsDate());
  PERIOD->AsText(Pad_Left(std::to_string(period < 0 ? 0 : period), U'0', 3));
}

// ---------------------------------------------------------------------------------------------
// Rules of the save

namespace {

// One keyed look-up per account, joined by UNION ALL, with the codes as parameters: a list after IN
// would have SQLite build a temporary index of it (a page cache of its own) on every save, which
// cost more than the look-ups. A voucher names few accounts, so few statement texts are met; one
// naming many (a closing voucher) is read in parts, as engines limit the parts of a UNION (SQLite
// to 500).
constexpr int kAccounts_Per_Read = 50;

// The statement reading that many accounts, its parameters' names and the name the prepared-text
// cache knows it by, made once per count for every save.
struct T_Line_Accounts_Read {
  T_Strings lines;
  std::vector<std::string> params;
  std::string id;
};

const T_Line_Accounts_Read& Line_Accounts_Read(int accounts) {
  thread_local std::vector<T_Line_Accounts_Read> made(kAccounts_Per_Read);
  T_Line_Accounts_Read& read = made[static_cast<std::size_t>(accounts - 1)];
  if (!read.lines.empty()) return read;
  for (int n = 1; n <= accounts; ++n) {
    read.params.push_back("GL_AC_ID_" + std::to_string(n));
    if (n > 1) read.lines.push_back("Union All");
    read.lines.push_back("Select GL_AC_ID, AC_GRP, DETAILED, HELD, LNK2WHL_NO, HAS_SUB From &ACC_TABLE Where GL_AC_ID = :" +
                         read.params.back());
  }
  read.id = "ledger line accounts " + std::to_string(accounts);
  return read;
}

}  // namespace

namespace {

// The chart's rows the vouchers read, kept from one read to the next while nothing can have changed
// them: the connection's change stamp (its link, the schema changes run on it, the commits of every
// other connection or process, the rows it changed itself) is the one they were read under, on the
// same connection and table. A voucher's save writes rows of its own on that connection; it tells the
// cache (Note_Voucher_Writes) so that its own rows do not throw the chart away. Anything else written
// there, by this process or another, reads the chart again. Engines that tell no such counts
// (servers) read it every time.
struct T_Chart_Rows {
  platform::Connection* connection = nullptr;
  // The physical table and everything else the chart read's statement is made of: the session, its
  // company and account, the preparation generation, the dictionary filter of the chart.
  std::string table;
  platform::Connection::Change_Stamp stamp;
  bool valid = false;
  std::map<std::string, std::optional<T_GL_Line_Account>, std::less<>> rows;  // nullopt: not in the chart
};

T_Chart_Rows& Chart_Rows() {
  thread_local T_Chart_Rows rows;
  return rows;
}

T_Result Read_Chart_Rows(std::string_view session_id, const std::set<std::string>& codes,
                         std::map<std::string, T_GL_Line_Account>& accounts) {
  accounts.clear();
  for (auto next = codes.begin(); next != codes.end();) {
    const auto left = static_cast<int>(std::distance(next, codes.end()));
    const T_Line_Accounts_Read& read = Line_Accounts_Read(std::min(left, kAccounts_Per_Read));
    O_Query query;
    query.Name = "Line_Accounts";
    query.SQL_Lines = &read.lines;
    query.SQL_Id = read.id;
    for (const std::string& name : read.params) query.Params.Set(name, *next++);
    if (const T_Result opened = query.Open_Query(session_id); opened != 0) return opened;
    // The columns are found by name once for all the rows.
    const int code = query.Column_Index("GL_AC_ID");
    const int group = query.Column_Index("AC_GRP");
    const int detailed = query.Column_Index("DETAILED");
    const int held = query.Column_Index("HELD");
    const int linked = query.Column_Index("LNK2WHL_NO");
    const int has_sub = query.Column_Index("HAS_SUB");
    const auto cell = [&query](int column) { return Trim_Text(query.Cell_Text(column)); };
    for (query.First(); !query.Eof(); query.Next()) {
      T_GL_Line_Account& account = accounts[cell(code)];
      account.group = cell(group);
      account.summary = cell(detailed) == "0";
      account.held = cell(held) == "1";
      account.linked = cell(linked) == "1";
      account.has_sub = cell(has_sub) == "1";
    }
  }
  return 0;
}

// The connection of the session's chart, and in `table` what the kept rows were read under (the
// physical name and the rest of what the read's statement is made of): they belong to exactly those.
platform::Connection* Chart_Connection(std::string_view session_id, std::string& table) {
  const O_Table_Info* info = Registered_Table_By_Name("ACC_TABLE");
  O_DB_Info* db = info != nullptr ? Table_Connection(session_id, info) : nullptr;
  if (db == nullptr) return nullptr;
  table = Get_Physical_Table_Name(session_id, info);
  const o_basic_session* session = Get_Basic_Session(session_id);
  table.append(1, '\n').append(session_id).append(1, '\n');
  if (session != nullptr) table.append(session->Comp_Id).append(1, '\n').append(session->account_id);
  table.append(1, '\n').append(std::to_string(Prepare_Generation())).append(1, '\n');
  table.append(Table_Dict_Filter(session_id, info, "ACC_TABLE", false));
  return db->connection();
}

}  // namespace

T_Result Read_Line_Accounts(std::string_view session_id, const std::set<std::string>& codes,
                            std::map<std::string, T_GL_Line_Account>& accounts) {
  T_Chart_Rows& kept = Chart_Rows();
  std::string table;
  platform::Connection* connection = Chart_Connection(session_id, table);
  platform::Connection::Change_Stamp stamp;
  if (connection == nullptr || !connection->change_stamp(stamp)) {
    kept.valid = false;
    kept.rows.clear();
    return Read_Chart_Rows(session_id, codes, accounts);
  }
  if (!kept.valid || kept.connection != connection || kept.table != table || !(kept.stamp == stamp)) {
    kept.rows.clear();
    kept.connection = connection;
    kept.table = std::move(table);
    kept.stamp = stamp;
    kept.valid = true;
  }
  std::set<std::string> missing;
  for (const std::string& code : codes)
    if (kept.rows.find(code) == kept.rows.end()) missing.insert(code);
  if (!missing.empty()) {
    std::map<std::string, T_GL_Line_Account> read;
    if (const T_Result result = Read_Chart_Rows(session_id, missing, read); result != 0) {
      kept.valid = false;
      kept.rows.clear();
      accounts.clear();
      return result;
    }
    for (const std::string& code : missing) {
      const auto found = read.find(code);
      if (found != read.end()) {
        kept.rows.emplace(code, std::move(found->second));
      } else {
        kept.rows.emplace(code, std::nullopt);
      }
    }
  }
  accounts.clear();
  for (const std::string& code : codes)
    if (const auto row = kept.rows.find(code); row != kept.rows.end() && row->second) accounts.emplace(code, *row->second);
  return 0;
}

T_Chart_Writes_Mark Chart_Writes_Mark() {
  const T_Chart_Rows& kept = Chart_Rows();
  T_Chart_Writes_Mark mark;
  if (kept.valid && kept.connection != nullptr) mark.valid = kept.connection->own_changes(mark.own) && mark.own == kept.stamp.own;
  return mark;
}

void Note_Voucher_Writes(const T_Chart_Writes_Mark& mark) {
  T_Chart_Rows& kept = Chart_Rows();
  if (!mark.valid || !kept.valid || kept.connection == nullptr || kept.stamp.own != mark.own) return;
  std::uint64_t own = 0;
  if (kept.connection->own_changes(own)) kept.stamp.own = own;
}

T_Result Read_Analytical_Numbers(std::string_view session_id, const std::set<std::string>& numbers,
                                 std::map<std::string, T_GL_Analytical_Number>& found) {
  found.clear();
  if (numbers.empty()) return 0;
  std::string in;
  for (const std::string& number : numbers) in += (in.empty() ? "" : ",") + Sql_Literal(number);
  O_Query query;
  query.Name = "Line_Analytical_Numbers";
  query.SQL = {"Select ID_ID, GL_AC_ID, DETAILED", "From &WHEEL_NO_TBL", "Where ID_ID In (" + in + ")"};
  if (const T_Result opened = query.Open_Query(session_id); opened != 0) return opened;
  for (query.First(); !query.Eof(); query.Next()) {
    T_GL_Analytical_Number& number = found[query.AsText_trim("ID_ID")];
    number.account = query.AsText_trim("GL_AC_ID");
    number.summary = query.AsText_trim("DETAILED") != "1";
  }
  return 0;
}

T_Result Read_Analytical_Accounts(std::string_view session_id, const std::set<std::string>& numbers,
                                  std::map<std::string, std::string>& bound_to) {
  bound_to.clear();
  std::map<std::string, T_GL_Analytical_Number> found;
  if (const T_Result read = Read_Analytical_Numbers(session_id, numbers, found); read != 0) return read;
  for (const auto& [number, row] : found) bound_to[number] = row.account;
  return 0;
}

const std::map<std::string, T_GL_Line_Account>& TC_GL_JVR::Line_Accounts(T_Result* read_result) {
  if (read_result != nullptr) *read_result = 0;
  const int lines = Lines_Count();
  if (f_keep_accounts && !f_accounts_of.empty() && f_accounts_rows.size() == static_cast<std::size_t>(lines)) {
    bool same = true;
    for (int row = 0; row < lines && same; ++row) {
      const O_Value* cell = GL_AC_ID->Get_Value(row);
      same = cell != nullptr && cell->Text() == f_accounts_rows[static_cast<std::size_t>(row)];
    }
    if (same) return f_accounts;
  }
  f_accounts_rows.clear();
  std::set<std::string> codes;
  for (int row = 0; row < lines; ++row) {
    const O_Value* cell = GL_AC_ID->Get_Value(row);
    f_accounts_rows.push_back(cell != nullptr ? cell->Text() : std::string());
    if (std::string code = Trim_Text(GL_AC_ID->Get_AsText(row)); !code.empty()) codes.insert(std::move(code));
  }
  std::string joined;
  for (const std::string& code : codes) joined += code + '\n';
  if (f_keep_accounts && joined == f_accounts_of) return f_accounts;
  f_accounts_of = joined;
  if (const T_Result read = Read_Line_Accounts(session_id(), codes, f_accounts); read != 0) {
    f_accounts.clear();
    f_accounts_of.clear();
    if (read_result != nullptr) *read_result = read;
  }
  return f_accounts;
}

void TC_GL_JVR::Apply_Income_Analysis() {
  if (!Is_Set(Get_GL_Params(session_id()).Text("GL_ANALYSIS_FOR_INCOME"))) return;
  const std::map<std::string, T_GL_Line_Account>& accounts = Line_Accounts();
  for (int row = 0; row < Lines_Count(); ++row) {
    const auto found = accounts.find(Trim_Text(GL_AC_ID->Get_AsText(row)));
    const std::string group = found != accounts.end() ? found->second.group : std::string();
    // Only revenues (2) and expenses (3) keep a group, and with it their cost centre and project.
    const bool income = group == "2" || group == "3";
    AC_GRP->Set_AsText(row, income ? group : "");
    if (income) continue;
    CC_ID->Set_AsText(row, "");
    PRJ_ID->Set_AsText(row, "");
  }
}

namespace {

// A code of the lines the logged-in user may not use: the record restriction binds every writer of
// vouchers (the form, an import, a voucher a user's process generates), not only the searches and
// the form's cells. The refusal's message names the code.
T_Result Check_Secured_Codes(std::string_view sid, const std::vector<std::pair<const char*, O_Detail_Property*>>& columns,
                             int lines) {
  for (const auto& [dict, column] : columns) {
    std::set<std::string> seen;
    for (int row = 0; row < lines; ++row) {
      std::string code = Trim_Text(column->Get_AsText(row));
      if (code.empty() || !seen.insert(code).second) continue;
      if (code_is_secured(sid, dict, "", code) == LOGIC_TRUE) {
        set_session_error_detail(sid, CODE_IS_SECURED, " : " + code, " : " + code);
        return CODE_IS_SECURED;
      }
    }
  }
  return 0;
}

}  // namespace

T_Result TC_GL_JVR::Check_Lines() {
  bool any_amount = false;
  // The width each amount column is declared with, and the decimals its amounts keep.
  struct T_Amount_Width {
    int digits = AMOUNT_COLUMN_DIGITS;
    int decimals = 0;
  };
  const O_Table_Info* lines_table = Lines().Table_Info();
  const std::string table_name = lines_table != nullptr ? lines_table->Name() : std::string();
  T_Amount_Width widths[4];
  {
    std::size_t at = 0;
    for (O_Detail_Property* amount : {DEBIT, CREDIT, CUR_DEBIT, CUR_CREDIT}) {
      T_Amount_Width& width = widths[at++];
      if (const int digits = Declared_Number_Digits(table_name, amount->Fld_Name()); digits > 0) width.digits = digits;
      width.decimals = amount == DEBIT || amount == CREDIT ? Amount_Decimals() : Curr_Amount_Decimals(session_id());
    }
  }
  for (int row = 0; row < Lines_Count(); ++row) {
    if (Trim_Text(GL_AC_ID->Get_AsText(row)).empty()) return GL_MSG_EMPTY_JV;
    int column = 0;
    for (O_Detail_Property* amount : {DEBIT, CREDIT, CUR_DEBIT, CUR_CREDIT}) {
      // A cell keeps an amount that is no finite number as "NaN", "INF" or "-INF", reading as 0; the
      // copies the lines are written from would read it so and store 0 as if it had been typed.
      // 1e309 is a finite long double but no double: stored, it would be infinity.
      const O_Value* cell = amount->Get_Value(row);
      if (cell != nullptr && (Holds_No_Finite_Amount(*cell) || !Storable_Number(cell->AsNum()))) {
        const O_Table_Info* table = Lines().Table_Info();
        Note_Value_Refusal(session_id(), table != nullptr ? table->Name() : std::string(), amount->Fld_Name(),
                           "the amount is not a finite number");
        return VALUE_REFUSED;
      }
      // What the line's column holds at the voucher's decimals (20 digits at 2 decimals: 18 whole
      // digits), as the voucher form's cell refuses it.
      if (cell != nullptr && cell->AsNum() != 0) {
        const T_Amount_Width& width = widths[static_cast<std::size_t>(column)];
        if (!Fits_Number_Column(cell->AsNum(), width.digits, width.decimals)) {
          Note_Value_Refusal(session_id(), table_name, amount->Fld_Name(),
                             "the amount has more digits than the column's " + std::to_string(width.digits) +
                                 " at " + std::to_string(width.decimals) + " decimals");
          return VALUE_REFUSED;
        }
      }
      ++column;
      const long double value = cell != nullptr ? cell->AsNum() : 0;
      if (value < 0) return VALUE_NOT_ABOVE_ZERO;
      if (value != 0) any_amount = true;
    }
  }
  if (!any_amount) return GL_MSG_ZERO_JV;
  // Lines each storable may still add up past a double: the account balances would be infinity.
  for (O_Detail_Property* amount : {DEBIT, CREDIT}) {
    long double total = 0;
    for (int row = 0; row < Lines_Count(); ++row) total += amount->Get_AsNum(row);
    if (!Storable_Number(total)) {
      const O_Table_Info* table = Lines().Table_Info();
      Note_Value_Refusal(session_id(), table != nullptr ? table->Name() : std::string(), amount->Fld_Name(),
                         "the total is not a finite number");
      return VALUE_REFUSED;
    }
  }
  T_Result read = 0;
  const std::map<std::string, T_GL_Line_Account>& accounts = Line_Accounts(&read);
  if (read != 0) return read;
  for (int row = 0; row < Lines_Count(); ++row) {
    const auto account = accounts.find(Trim_Text(GL_AC_ID->Get_AsText(row)));
    if (account == accounts.end()) return CODE_NOT_EXIST;
    if (account->second.summary) return SUMMARY_CODE;
    if (account->second.held) return HELD_CODE;
  }
  if (const T_Result secured = Check_Secured_Codes(
          session_id(), {{"ACC", GL_AC_ID}, {"CC", CC_ID}, {"PRJ", PRJ_ID}, {"ID", ID_ACC}}, Lines_Count());
      secured != 0)
    return secured;
  return Check_Analytical_Numbers();
}

const std::map<std::string, T_GL_Analytical_Number>& TC_GL_JVR::Line_Analytical_Numbers(T_Result* read_result) {
  if (read_result != nullptr) *read_result = 0;
  std::set<std::string> numbers;
  for (int row = 0; row < Lines_Count(); ++row)
    if (std::string number = Trim_Text(ID_ACC->Get_AsText(row)); !number.empty()) numbers.insert(std::move(number));
  std::string joined;
  for (const std::string& number : numbers) joined += number + '\n';
  if (f_keep_accounts && f_numbers_read && joined == f_numbers_of) return f_numbers;
  f_numbers_of = joined;
  f_numbers_read = true;
  if (const T_Result read = Read_Analytical_Numbers(session_id(), numbers, f_numbers); read != 0) {
    f_numbers.clear();
    f_numbers_read = false;
    if (read_result != nullptr) *read_result = read;
  }
  return f_numbers;
}

T_Result TC_GL_JVR::Check_Analytical_Numbers() {
  const std::map<std::string, T_GL_Line_Account>& accounts = Line_Accounts();
  // The numbers named on the voucher and the account each is bound to, read with one statement.
  T_Result read = 0;
  const std::map<std::string, T_GL_Analytical_Number>& numbers = Line_Analytical_Numbers(&read);
  if (read != 0) return read;
  for (int row = 0; row < Lines_Count(); ++row) {
    const std::string code = Trim_Text(GL_AC_ID->Get_AsText(row));
    const auto account = accounts.find(code);
    if (account == accounts.end()) continue;
    const std::string number = Trim_Text(ID_ACC->Get_AsText(row));
    if (number.empty()) {
      if (account->second.linked || account->second.has_sub) return GL_MSG_ANALYTICAL_EMPTY;
      continue;
    }
    const auto bound = numbers.find(number);
    if (bound == numbers.end()) return GL_MSG_ANALYTICAL_NOT_IN_SET;
    if (!bound->second.account.empty() && bound->second.account != code) return GL_MSG_ACC_NOT_ANALYTICAL_ACC;
    if (bound->second.account.empty() && account->second.linked) return GL_MSG_ANALYTICAL_NOT_IN_SET;
  }
  return 0;
}

T_Result JV_Type_Analysis_Check(std::string_view session_id, std::string_view type_default, std::string_view code,
                                bool cost_centre) {
  const std::string own = Trim_Text(type_default);
  const std::string line = Trim_Text(code);
  if (line.empty()) return 0;
  const T_Result refused = cost_centre ? GL_MSG_CC_OF_OTHER_TYPE : GL_MSG_PRJ_OF_OTHER_TYPE;
  if (!own.empty()) return own == line ? 0 : refused;
  const T_Logic taken = cost_centre ? Is_CC_In_JVR_Type(session_id, line) : Is_PRJ_In_JVR_Type(session_id, line);
  return taken == LOGIC_TRUE ? refused : 0;
}

// What the lines' cells refuse of their codes: a summary analytical number, and a cost centre or
// activity of another JV type.
T_Result TC_GL_JVR::Check_Line_Codes() {
  const T_Type_Row& type = Type_Row();
  std::set<std::string> numbers;
  // A type with a default of its own has it written into every line by the type rules, whatever a
  // writer put there; only a type without one is checked against the others' defaults.
  const bool own_cc = !Trim_Text(type.cc).empty();
  const bool own_prj = !Trim_Text(type.prj).empty();
  const std::string sid = session_id();
  for (int row = 0; row < Lines_Count(); ++row) {
    if (const T_Result r = own_cc ? 0 : JV_Type_Analysis_Check(sid, "", CC_ID->Get_AsText(row), true); r != 0)
      return r;
    if (const T_Result r = own_prj ? 0 : JV_Type_Analysis_Check(sid, "", PRJ_ID->Get_AsText(row), false); r != 0)
      return r;
    if (std::string number = Trim_Text(ID_ACC->Get_AsText(row)); !number.empty()) numbers.insert(std::move(number));
  }
  if (numbers.empty()) return 0;
  // The same read as the lines' check of analytical numbers, shared within a save.
  T_Result read = 0;
  const std::map<std::string, T_GL_Analytical_Number>& found = Line_Analytical_Numbers(&read);
  if (read != 0) return read;
  for (const std::string& number : numbers)
    if (const auto row = found.find(number); row != found.end() && row->second.summary) return SUMMARY_CODE_NOT_ALLOWED;
  return 0;
}

void TC_GL_JVR::Mark_Texts(std::string_view arabic, std::string_view latin) {
  ANAME->AsText(std::string(arabic) + ANAME->AsText());
  LNAME->AsText(std::string(latin) + LNAME->AsText());
}

const TC_GL_JVR::T_Type_Row& TC_GL_JVR::Type_Row() {
  const std::string type = Trim_Text(JVR_TYPE->AsText());
  const std::uint64_t generation = JVR_Types_Generation();
  if (f_type_row.read && f_type_row.type == type && f_type_row.generation == generation) return f_type_row;
  f_type_row = T_Type_Row{};
  f_type_row.type = type;
  f_type_row.generation = generation;
  if (Registered_Table_By_Name("JVR_TYPE_TBL") == nullptr) return f_type_row;
  O_Flds key;
  key.Add_Text_Fld("JVR_TYPE", type);
  O_Flds row;
  // A type not found (or not readable) is looked for again at the next save.
  if (Read_Rec(session_id(), "JVR_TYPE_TBL", &key, "", &row) != 0) return f_type_row;
  f_type_row.read = true;
  f_type_row.found = true;
  f_type_row.cc = Trim_Text(row.get_text("CC_ID"));
  f_type_row.prj = Trim_Text(row.get_text("PRJ_ID"));
  f_type_row.currencies = Is_Set(row.get_text("CURR_JVR"));
  return f_type_row;
}

T_Logic TC_GL_JVR::Apply_JV_Type_Rules() {
  const T_Type_Row& type = Type_Row();
  if (!type.found) return LOGIC_TRUE;
  const std::string& cc = type.cc;
  const std::string& prj = type.prj;
  const bool accepts_currencies = type.currencies;
  for (int row = 0; row < Lines_Count(); ++row) {
    if (!cc.empty()) CC_ID->Set_AsText(row, cc);
    if (!prj.empty()) PRJ_ID->Set_AsText(row, prj);
    if (Trim_Text(CURR_ID->Get_AsText(row)).empty()) {
      Set_Zero_Or_One(CUR_CREDIT, row, false);
      Set_Zero_Or_One(CUR_DEBIT, row, false);
      Set_Zero_Or_One(CURR_RATE, row, true);
    } else if (!accepts_currencies) {
      if (f_preview != LOGIC_TRUE) return LOGIC_FALSE;
      Mark_Texts("%يومية لا تقبل عملات%", "%JV Not For Cuur%");
      return LOGIC_TRUE;
    }
  }
  return LOGIC_TRUE;
}

// Each credit line changes places with the next debit line after it. The search for that debit
// line goes on from where the last one stopped: the lines it passed hold no debit and no swap has
// touched them since (a swap changes only the credit line's place and the place found), while the
// place found now holds the credit line moved there, which is looked at again. Searching afresh
// from each credit line read the amounts of a long run of credits once per credit: a voucher of
// alternating lines (what consolidation gathers) cost the square of its lines.
void TC_GL_JVR::Order_Debit_First() {
  int searched = 0;
  for (int row = 0; row < Lines_Count(); ++row) {
    if (CREDIT->Get_AsNum(row) == 0) continue;
    int later = std::max(row + 1, searched);
    while (later < Lines_Count() && DEBIT->Get_AsNum(later) == 0) ++later;
    searched = later;
    if (later >= Lines_Count()) return;
    Lines().Swap_Rows(row, later);
  }
}

void TC_GL_JVR::JVR_VoucherBefore_Save(T_Logic& result) {
  result = JV_Is_Balanced();
  if (result != LOGIC_TRUE && f_preview == LOGIC_TRUE) {
    Mark_Texts("*غير موزون* ", "*Not Balanced*");
    result = LOGIC_TRUE;
  }
  if (result != LOGIC_TRUE) return;
  // A writer that saves without Check_Voucher meets the lines' checks here.
  if (!f_lines_checked) {
    f_refusal = Check_Lines();
    if (f_refusal != 0) {
      result = LOGIC_FALSE;
      return;
    }
  }
  Apply_Income_Analysis();
  fill_period();
  Bind_Number_Dict();
  if (f_preview == LOGIC_TRUE) {
    JVR_SOURCE->AsText(GL_Instance_Marker_Name());
  } else if (Trim_Text(JVR_SOURCE->AsText()).empty()) {
    JVR_SOURCE->AsText("JVR");
  }
  if (Apply_JV_Type_Rules() != LOGIC_TRUE) {
    result = LOGIC_FALSE;
    return;
  }
  Order_Debit_First();
}

namespace {

// The re-sum of a voucher's stored lines, made once per lines' table (the preview lines have their
// own) and known to the prepared-text cache by the table.
struct T_Saved_Balance_Read {
  std::string table;
  T_Strings lines;
  std::string id;
};

const T_Saved_Balance_Read& Saved_Balance_Read(const std::string& table) {
  thread_local std::vector<std::unique_ptr<T_Saved_Balance_Read>> made;
  for (const std::unique_ptr<T_Saved_Balance_Read>& read : made)
    if (read->table == table) return *read;
  auto read = std::make_unique<T_Saved_Balance_Read>();
  read->table = table;
  read->lines = {"Select SUM(CREDIT) As SUM_CREDIT,SUM(DEBIT) as SUM_DEBIT", "From &" + table,
                 "Where JVR_TYPE = :JVR_TYPE", "And TRANS_NO = :TRANS_NO"};
  read->id = "ledger saved balance " + table;
  made.push_back(std::move(read));
  return *made.back();
}

}  // namespace

// The stored lines summed again inside the save's unit of work: what the form's after-save check
// does, so that a line lost or changed on its way to the table refuses the whole save.
T_Logic TC_GL_JVR::Check_Saved_Balance() {
  // The voucher's key as parameters: one prepared text serves every save.
  O_Query query;
  query.Name = "Check_Saved_Balance";
  const T_Saved_Balance_Read& read = Saved_Balance_Read(Lines().Table_Info()->Name());
  query.SQL_Lines = &read.lines;
  query.SQL_Id = read.id;
  query.Params.Set("JVR_TYPE", Trim_Text(JVR_TYPE->AsText()));
  query.Params.Set("TRANS_NO", Trim_Text(TRANS_NO->AsText()));
  if (query.Open_Query(session_id()) != 0) return LOGIC_FALSE;
  if (!query.Active() || query.Eof()) return LOGIC_TRUE;
  const int decimals = Amount_Decimals();
  if (f_preview == LOGIC_TRUE) return LOGIC_TRUE;
  return Same_Amount(decimals, query.AsNum("SUM_DEBIT"), query.AsNum("SUM_CREDIT")) ? LOGIC_TRUE : LOGIC_FALSE;
}

// ---------------------------------------------------------------------------------------------
// The service road

T_Result TC_GL_JVR::Check_Voucher() {
  const std::string sid = session_id();
  if (Lines_Count() == 0) return GL_MSG_EMPTY_JV;
  // A voucher needs a type, and a number or a numbering dictionary that gives one.
  Bind_Number_Dict();
  if (Trim_Text(JVR_TYPE->AsText()).empty()) return EMPTY_KEY_VALUE;
  if (Trim_Text(TRANS_NO->AsText()).empty() &&
      (TRANS_NO->Dictionary() == nullptr || TRANS_NO->Dictionary()->Auto_Number() != LOGIC_TRUE))
    return EMPTY_KEY_VALUE;
  const int decimals = Amount_Decimals();
  // Only an amount with more decimals than the voucher keeps is written again. A cell holding no
  // finite number ("NaN", "INF") reads as 0 and is left as it is, for the record layer to refuse
  // naming its column: written as 0 it would be stored as if 0 had been typed.
  for (int row = 0; row < Lines_Count(); ++row) {
    for (O_Detail_Property* amount : {DEBIT, CREDIT}) {
      const long double entered = amount->Get_AsNum(row);
      if (const long double rounded = Round_Num(decimals, entered); rounded != entered) amount->Set_AsNum(row, rounded);
    }
  }
  if (const T_Result lines = Check_Lines(); lines != 0) return lines;
  const TC_GL_Params& params = Get_GL_Params(sid);
  // Parameters that could not be read are no rules to refuse the voucher by: the failure is the answer.
  if (params.Load_Result() != 0) return params.Load_Result();
  const auto column_empty = [this](O_Detail_Property* column) {
    for (int row = 0; row < Lines_Count(); ++row)
      if (!Trim_Text(column->Get_AsText(row)).empty()) return false;
    return true;
  };
  if (!params.Flag("GL_EMPTY_CC") && column_empty(CC_ID)) return GL_MSG_CC_REQUIRED;
  if (!params.Flag("GL_EMPTY_PRJ") && column_empty(PRJ_ID)) return GL_MSG_PRJ_REQUIRED;
  if (const T_Result codes = Check_Line_Codes(); codes != 0) return codes;
  for (int row = 0; row < Lines_Count(); ++row)
    if (!Trim_Text(CURR_ID->Get_AsText(row)).empty() && CURR_RATE->Get_AsNum(row) <= 0) return CURR_RATE_INCORRECT;
  if (f_preview != LOGIC_TRUE) {
    if (const T_Result open = Check_Document_Date(); open != 0) return open;
    if (!Same_Amount(decimals, Total_Debit(), Total_Credit())) return GL_MSG_JV_NOT_BALANCED;
  }
  return 0;
}

T_Result TC_GL_JVR::Check_Document_Date() {
  const std::string date = TRANS_DATE->AsDate();
  T_Result result = 0;
  if (f_preview == LOGIC_TRUE) {
    result = check_document_day(date);
  } else if (f_any_period) {
    // A day before the ledger's first period belongs to no period: its PERIOD would be "000".
    result = check_document_day(date);
    if (result == 0 && get_period_num(session_id(), "GL", date) < 1) result = DATE_NOT_IN_OPEN_PERIODS;
  } else {
    result = check_document_date(session_id(), "GL", date);
  }
  if (result == INVALID_DATE)
    Note_Value_Refusal(session_id(), Table_Info() != nullptr ? Table_Info()->Name() : std::string(), "TRANS_DATE",
                       "the date names no day");
  return result;
}

// The accounts are read once for the checks and the before-save event of one save, and forgotten
// after it; the lines Check_Voucher passed are not checked again by the event.
TC_GL_JVR::T_Keep_Accounts::T_Keep_Accounts(TC_GL_JVR& owner) : jv(owner), outer(!owner.f_keep_accounts) {
  if (!outer) return;
  jv.f_accounts_of.clear();
  jv.f_numbers_read = false;
  jv.f_decimals = -1;
  jv.f_number_dict_of.clear();
  jv.f_keep_accounts = true;
}

TC_GL_JVR::T_Keep_Accounts::~T_Keep_Accounts() {
  if (!outer) return;
  jv.f_keep_accounts = false;
  jv.f_decimals = -1;
  jv.f_lines_checked = false;
  jv.f_accounts_of.clear();
  jv.f_numbers_read = false;
  jv.f_number_dict_of.clear();
}

T_Result TC_GL_JVR::Save2Disk() {
  T_Keep_Accounts keep(*this);
  // What is stored decides, not what the caller holds: a posted or consolidated voucher is not
  // changed, whatever brought its number here.
  if (const T_Result closed = Stored_Voucher_Closed(); closed != 0) return closed;
  f_refusal = 0;
  const T_Result result = TVoucher_Class::Save2Disk();
  return result == OPERATION_REFUSED && f_refusal != 0 ? f_refusal : result;
}

void TC_GL_JVR::Stamp_Initial_Approval() {
  if (Rec_Exist == LOGIC_TRUE || get_dict_close_level(Trim_Text(Dict_Id)) <= 0) return;
  const std::string sid = session_id();
  for (O_Abs_Class* part : {static_cast<O_Abs_Class*>(this), static_cast<O_Abs_Class*>(&Lines())}) {
    O_Flds& saved = part->Saved_Flds();
    if (saved.Fld_Is_Exist("S_APPROVED") || Table_Has_Column(sid, part->Table_Info(), "S_APPROVED") != LOGIC_TRUE)
      continue;
    saved.Add_Text_Fld("S_APPROVED", "N");
    saved.Add_Text_Fld("CLOSE_LEVEL", "0");
  }
}

T_Result TC_GL_JVR::Stored_Voucher_Closed() {
  if (Rec_Exist != LOGIC_TRUE || f_preview == LOGIC_TRUE) return 0;
  O_Flds key;
  key.Add_Text_Fld("JVR_TYPE", Trim_Text(JVR_TYPE->AsText()));
  key.Add_Text_Fld("TRANS_NO", Trim_Text(TRANS_NO->AsText()));
  O_Flds row;
  if (Read_Rec_Info(session_id(), Table_Info(), &key, "", &row) != 0) return 0;
  return Is_Set(row.get_text("POSTED")) || Is_Set(row.get_text("CONSLD")) ? JV_STORED_POSTED : 0;
}

T_Result TC_GL_JVR::Save_Voucher() {
  // The checks' reads, the unit of work and what follows it share one bound on a stopped server.
  const T_Session_Operation operation(session_id());
  T_Keep_Accounts keep(*this);
  if (const T_Result closed = Stored_Voucher_Closed(); closed != 0) return closed;
  if (const T_Result checked = Check_Voucher(); checked != 0) return checked;
  f_lines_checked = true;
  Stamp_Initial_Approval();
  const bool typed_new = Rec_Exist != LOGIC_TRUE && !Trim_Text(TRANS_NO->AsText()).empty();
  // The chart rows the checks read stay good for the next voucher: the save writes no chart row.
  const T_Chart_Writes_Mark chart_mark = Chart_Writes_Mark();
  const T_Result result = Save2Disk();
  Note_Voucher_Writes(chart_mark);
  // A number typed for a new voucher that another voucher holds already: the insert was refused.
  if (result != 0 && typed_new && Key_Is_Exist() == LOGIC_TRUE) {
    Rec_Exist = LOGIC_FALSE;
    return JV_NUMBER_TAKEN;
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Many vouchers in large units of work

T_Voucher_Bulk::T_Voucher_Bulk(std::string_view session_id, int unit)
    : f_session_id(session_id), f_unit(unit < 1 ? 1 : unit) {}

T_Voucher_Bulk::~T_Voucher_Bulk() = default;  // the unit's guard rolls back what was not committed

T_Result T_Voucher_Bulk::Fail_Unit(T_Result code, int lost) {
  if (f_work) f_work->Rollback(code);
  f_work.reset();
  f_pending = 0;
  f_lost = lost;
  return code;
}

T_Result T_Voucher_Bulk::End_Unit() {
  if (!f_work) return 0;
  const T_Result result = static_cast<T_Result>(f_work->Commit());
  f_work.reset();
  const int saved = f_pending;
  f_pending = 0;
  if (result != 0) {
    f_lost = saved;
    return result;
  }
  f_committed += saved;
  return 0;
}

T_Result T_Voucher_Bulk::Save(TC_GL_JVR& jv) {
  f_lost = 0;
  if (!f_work) {
    // The numbering lock row is made before the unit, as the unit cannot make it apart from itself.
    jv.Bind_Number_Dict();
    if (jv.TRANS_NO->Dictionary() != nullptr)
      Prepare_Auto_Number_Lock(f_session_id, jv.Owner_Module_Id(), jv.TRANS_NO->Dictionary());
    f_work = std::make_unique<T_Session_Transaction>(f_session_id);
    if (!f_work->started()) {
      const T_Result start = f_work->start_result();
      f_work.reset();
      f_lost = 1;
      return start;
    }
  }
  T_Session_Savepoint savepoint(f_session_id);
  if (!savepoint.started()) return Fail_Unit(savepoint.start_result(), f_pending + 1);
  const T_Result result = jv.Save_Voucher();
  if (result != 0) {
    if (const T_Result back = savepoint.Rollback(); back != 0) return Fail_Unit(back, f_pending + 1);
    return result;
  }
  if (const T_Result released = savepoint.Release(); released != 0) return Fail_Unit(released, f_pending + 1);
  ++f_pending;
  if (f_pending >= f_unit) return End_Unit();
  return 0;
}

T_Result T_Voucher_Bulk::Finish() {
  f_lost = 0;
  return End_Unit();
}

// ---------------------------------------------------------------------------------------------
// Posting one voucher

T_Result TC_GL_JVR::Set_Posted(std::string_view value) {
  const std::string sid = session_id();
  O_Flds key;
  key.Add_Text_Fld("JVR_TYPE", Trim_Text(JVR_TYPE->AsText()));
  key.Add_Text_Fld("TRANS_NO", Trim_Text(TRANS_NO->AsText()));
  T_Session_Transaction work(sid);
  if (!work.started()) return work.start_result();
  O_Flds data;
  data.Add_Text_Fld("POSTED", value);
  T_Result result = Update_Rec_Info(sid, Table_Info(), key, data);
  if (result == 0) {
    O_Flds line_data;
    line_data.Add_Text_Fld("POSTED", value);
    result = Update_Rows(sid, Lines().Table_Info()->Name(), &key, "", line_data);
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  result = static_cast<T_Result>(work.Commit());
  if (result == 0) {
    POSTED->AsText(value);
  }
  return result;
}

T_Result TC_GL_JVR::Post() {
  if (f_preview == LOGIC_TRUE || Trim_Text(POSTED->AsText()) == "1") return 0;
  return Set_Posted("1");
}

T_Result TC_GL_JVR::UnPost_Voucher() {
  if (Trim_Text(POSTED->AsText()) != "1" || IS_CONSALIDATED_BEFORE() == LOGIC_TRUE) return 0;
  return Set_Posted("0");
}

void TC_GL_JVR::Consalidate() {
  OPTIMIZE();
  if (Save2Disk() == 0) Post();
}

void TC_GL_JVR::Preview(T_Logic on) {
  f_preview = on == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
  const std::string_view header = f_preview == LOGIC_TRUE ? JVR_HEADER_PREVIEW_TBL : JVR_HEADER_TBL;
  const std::string_view lines = f_preview == LOGIC_TRUE ? TRANSACTION_PREVIEW_TBL : TRANSACTION_TBL;
  table_Info_name = std::string(header);
  Table_Info(Registered_Table_By_Name(header));
  JVR_TRANS->Table_Info_name = std::string(lines);
  Lines().Table_Info(Registered_Table_By_Name(lines));
  // A preview voucher is this instance's: its marker joins the key of the header and of the lines,
  // so reading, rewriting and deleting it never reach another instance's voucher of that number.
  JVR_SOURCE->Key_order = f_preview == LOGIC_TRUE ? 3 : 0;
  T_Strings& line_key = JVR_TRANS->Key_Properties;
  std::erase(line_key, std::string("JVR_SOURCE"));
  if (f_preview == LOGIC_TRUE) {
    line_key.emplace_back("JVR_SOURCE");
    JVR_SOURCE->AsText(GL_Instance_Marker_Name());
  }
}

// ---------------------------------------------------------------------------------------------
// The currency-difference voucher

T_Result Build_Curr_Diff_Voucher(std::string_view session_id, std::string_view jv_type, std::string_view account,
                                 T_Logic preview, T_Logic optimized, T_Logic not_analyzed,
                                 std::string_view to_date) {
  if (Trim_Text(account).empty()) return GL_MSG_CURR_DIFF_ACC_MISSING;
  if (Trim_Text(jv_type).empty()) return GL_MSG_CURR_DIFF_JV_MISSING;
  const std::string local = get_dict_empty_text(session_id, "CURR");
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id, "GL");
  jv->Preview(preview);
  jv->Set_JVR_Type(jv_type);
  jv->TRANS_DATE->AsDate(to_date);
  const std::string atext = "قيـد فـرق العملـة ... تم بواسطة النظـام";
  const std::string ltext = "Currency Difference Voucher ... Generated By The System";
  jv->ANAME->AsText(atext);
  jv->LNAME->AsText(ltext);

  const bool analysed = not_analyzed != LOGIC_TRUE;
  T_Strings lines = {analysed ? "Select TRANS.GL_AC_ID,TRANS.ID_ID,TRANS.CC_ID,TRANS.PRJ_ID,TRANS.CURR_ID,"
                              : "Select TRANS.GL_AC_ID,TRANS.ID_ID,TRANS.CURR_ID,",
                     "MAX(CURR.PUR_RATE) As CURR_RATE ,",
                     "SUM(TRANS.DEBIT) As SUM_DEBIT ,",
                     "SUM(TRANS.CREDIT) As SUM_CREDIT ,",
                     "SUM(TRANS.CUR_DEBIT) As SUM_CURR_DEBIT ,",
                     "SUM(TRANS.CUR_CREDIT) As SUM_CURR_CREDIT",
                     "From &Transaction_Tbl TRANS ",
                     " Left Outer Join &CURR_TBL CURR On TRANS.CURR_ID = CURR.CURR_ID",
                     "     ,&Acc_Table B ",
                     "Where TRANS.CURR_ID > " + Sql_Literal(local),
                     "And TRANS.GL_AC_ID = B.GL_AC_ID",
                     "And (B.AC_GRP = \"0\" OR B.AC_GRP = \"1\")",
                     "And ( TRANS.VOID < \"1\" OR TRANS.VOID IS NULL)",
                     "And ( B.HAS_CURR_DIFF = \"1\" )",
                     "And TRANS.TRANS_DATE <= " + Sql_Literal(to_date),
                     analysed ? "Group By TRANS.GL_AC_ID,TRANS.ID_ID,TRANS.CC_ID,TRANS.PRJ_ID,TRANS.CURR_ID"
                              : "Group By TRANS.GL_AC_ID,TRANS.ID_ID,TRANS.CURR_ID",
                     "HAVING ",
                     "Not( (    (SUM(TRANS.DEBIT) - SUM(TRANS.CREDIT)) = 0)",
                     " And ((SUM(TRANS.CUR_DEBIT)-SUM(TRANS.CUR_CREDIT)) = 0))"};
  O_Query query;
  query.Name = "Build_Curr_Diff_Voucher";
  if (const T_Result opened = Open_Sql(session_id, lines, nullptr, query); opened != 0) return opened;
  const int local_dec = Local_Amount_Decimals(session_id);
  const int curr_dec = Curr_Amount_Decimals(session_id);
  const int rate_dec = Curr_Rate_Decimals(session_id);
  for (query.First(); !query.Eof(); query.Next()) {
    const long double rate = Round_Num(rate_dec, query.AsNum("CURR_RATE"));
    const long double net =
        Round_Num(local_dec, query.AsNum("SUM_DEBIT")) - Round_Num(local_dec, query.AsNum("SUM_CREDIT"));
    const long double curr_net =
        Round_Num(curr_dec, query.AsNum("SUM_CURR_DEBIT")) - Round_Num(curr_dec, query.AsNum("SUM_CURR_CREDIT"));
    const long double diff = Round_Num(local_dec, Round_Num(local_dec, curr_net * rate) - net);
    if (diff == 0) continue;
    const std::string acc = query.AsText_trim("GL_AC_ID");
    T_GL_JVR_Detail line;
    line.GL_Ac = acc;
    line.GL_Id = query.AsText_trim("ID_ID");
    if (analysed) {
      line.CC_id = query.AsText_trim("CC_ID");
      line.PRJ_id = query.AsText_trim("PRJ_ID");
    }
    line.Curr_ID = query.AsText_trim("CURR_ID");
    line.Curr_Rate = 1;
    line.ADescr = atext;
    line.LDescr = ltext;
    (diff > 0 ? line.Debit : line.Credit) = std::fabs(diff);
    const int row = jv->Add_Trans_Line(line);
    jv->CURR_DIFF_ID->Set_AsText(row, line.Curr_ID);
    T_GL_JVR_Detail other;
    other.GL_Ac = std::string(account);
    other.CC_id = line.CC_id;
    other.PRJ_id = line.PRJ_id;
    other.Curr_Rate = 1;
    other.ADescr = optimized == LOGIC_TRUE ? atext : atext + " للحساب " + acc;
    other.LDescr = optimized == LOGIC_TRUE ? ltext : ltext + " For A/C " + acc;
    (diff > 0 ? other.Credit : other.Debit) = std::fabs(diff);
    jv->Add_Trans_Line(other);
  }
  query.Close();
  if (jv->Lines_Count() == 0) return 0;
  if (optimized == LOGIC_TRUE) jv->OPTIMIZE();
  // Through the service's whole save road, as every generated voucher: its refusal is the answer.
  if (const T_Result saved = jv->Save_Voucher(); saved != 0) return saved;
  if (preview != LOGIC_TRUE) return jv->Post();
  return 0;
}

T_Result Make_Curr_Diff_Voucher(std::string_view session_id, std::string_view to_date, T_Logic not_analyzed,
                                T_Logic optimized) {
  TC_GL_Params& params = Get_GL_Params(session_id);
  params.Load_Params();
  return Build_Curr_Diff_Voucher(session_id, params.Text("GL_CURR_JVR"), params.Text("GL_CURR_DIFF"), LOGIC_FALSE,
                                 optimized, not_analyzed, to_date);
}

}  // namespace zyl
