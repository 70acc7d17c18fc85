/*
 * Keeps the ledger's settings in one object shared by the process and builds the SQL of the view
 * that gathers the GL lines. Get_GL_Params creates the object or reloads it for another session; a
 * load resets the properties, overlays the rows read and publishes the outcome, after which Text,
 * Flag and Number answer from memory. The view side joins two SELECTs with matching columns, one
 * for voucher lines and one for waiting module lines. An existing view has to be dropped by
 * Check_GL_Trans_View before Create_GL_Trans_View can make it again.
 */
#include "ledger/gl_params.h"

#include <iterator>
#include <memory>
#include <string_view>

#include "database/data_table.h"
#include "database/param_table.h"
#include "database/table_registry.h"
#include "database/connections.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "foundation/basic_session.h"
#include "foundation/machine.h"
#include "foundation/text.h"
#include "ledger/gl_system.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

// The kind decides the property type and the starting value in Design: "0" for Logic, 0 for
// Number, none set for Text.
enum class T_Kind { Text, Logic, Number };

// The name serves as property name, field name and PARAM_ID alike, so one row of kParams is enough
// for a parameter to be designed, loaded and published.
struct T_Param_Def {
  std::string_view name;
  T_Kind kind;
};

// In property order.
constexpr T_Param_Def kParams[] = {
    {"GL_CLOSE_JVR", T_Kind::Text},
    {"GL_PROF_ASST", T_Kind::Text},
    {"GL_CURR_JVR", T_Kind::Text},
    {"GL_PROF_REV", T_Kind::Text},
    {"GL_CURR_DIFF", T_Kind::Text},
    {"GL_WHL_LNK2GL", T_Kind::Logic},
    {"GL_EMPTY_CC", T_Kind::Logic},
    {"GL_EMPTY_PRJ", T_Kind::Logic},
    {"GL_SUPPORTCUR", T_Kind::Logic},
    {"GL_AUTO_CUDIF", T_Kind::Logic},
    {"GL_PROFIT_LOSSES_ATEXT", T_Kind::Text},
    {"GL_PROFIT_LOSSES_LTEXT", T_Kind::Text},
    {"GL_CURR_DECIMALS", T_Kind::Number},
    {"GL_DECIMALS", T_Kind::Number},
    {"GL_EXP_PROFIT_LOSSES_ATEXT", T_Kind::Text},
    {"GL_EXP_PROFIT_LOSSES_LTEXT", T_Kind::Text},
    {"GL_EXP_OPERATION_ATEXT", T_Kind::Text},
    {"GL_EXP_OPERATION_LTEXT", T_Kind::Text},
    {"GL_EXP_TRADE_ATEXT", T_Kind::Text},
    {"GL_EXP_TRADE_LTEXT", T_Kind::Text},
    {"GL_REVENUE_PROFIT_LOSSES_ATEXT", T_Kind::Text},
    {"GL_REVENUE_PROFIT_LOSSES_LTEXT", T_Kind::Text},
    {"GL_REVENUE_OPERATION_ATEXT", T_Kind::Text},
    {"GL_REVENUE_OPERATION_LTEXT", T_Kind::Text},
    {"GL_REVENUE_TRADE_ATEXT", T_Kind::Text},
    {"GL_REVENUE_TRADE_LTEXT", T_Kind::Text},
    {"GL_AC_MULTI_CURR", T_Kind::Logic},
    {"GL_FORCE_CC_WITH_ACC", T_Kind::Logic},
    {"GL_DISABLE_CC_WITH_JV", T_Kind::Logic},
    {"GL_ACCEPT_FINAL_REP_CC", T_Kind::Logic},
    {"GL_DIFFERNCE_ATEXT", T_Kind::Text},
    {"GL_DIFFERNCE_LTEXT", T_Kind::Text},
    {"GL_AC_MULTI_CURR_DIFF", T_Kind::Logic},
    {"GL_CURR_DIFF_NOT_ANALYZED", T_Kind::Logic},
    {"GL_CLOSE_JV_NOT_ANALYZED", T_Kind::Logic},
    {"GL_CURR_DIFF_OPTIMIZED", T_Kind::Logic},
    {"GL_ANALYSIS_FOR_INCOME", T_Kind::Logic},
    {"GL_USE_AC_REF_NO", T_Kind::Logic},
    {"GL_USE_7C", T_Kind::Logic},
    {"COMP_ID", T_Kind::Text},
};

// A value that sets a property: some character other than blanks, "0" and ".".
bool Sets_Property(std::string_view value) {
  // One character outside the four is enough: "0.00" and "" set nothing, while "10" does through
  // its 1.
  for (char c : value)
    if (c != ' ' && c != '0' && c != '.' && c != '\t') return true;
  return false;
}

std::unique_ptr<TC_GL_Params>& Shared() {
  static std::unique_ptr<TC_GL_Params> params;
  return params;
}

}  // namespace

// Makes the properties in the order of kParams. Param_Prop relies on property i being the one
// named by row i; one inserted ahead of them would send its look-ups to the slower general search.
void TC_GL_Params::Design() {
  for (const T_Param_Def& def : kParams) {
    auto* prop = New_Component<O_Property>();
    prop->Name = def.name;
    prop->Fld_Name(def.name);
    switch (def.kind) {
      case T_Kind::Logic:
        prop->Prop_Type(T_Property_Type::PROPERTY_LOGIC);
        prop->Init_Value().AsText("0");
        break;
      case T_Kind::Number:
        prop->Prop_Type(T_Property_Type::PROPERTY_NUM);
        prop->Init_Value().AsNum(0);
        break;
      case T_Kind::Text:
        prop->Prop_Type(T_Property_Type::PROPERTY_TEXT);
        break;
    }
  }
}

T_Logic TC_GL_Params::Load_Params() {
  const std::string sid = session_id();
  // Goes back to the starting values first, so a setting of the previous session does not linger
  // where the new one has no row.
  Init_Data();
  T_Strings ids;
  for (const T_Param_Def& def : kParams) ids.emplace_back(def.name);
  O_Data_Table rows;
  const T_Result result = Query_Param_Rows(sid, Get_Computer_Name(), get_session_user_id(sid), "", true, true,
                                           true, ids, rows);
  // A load that failed (the server out of reach) is not kept: the defaults would refuse every voucher
  // for the rest of the process. The next use loads again; the vouchers meanwhile answer the failure.
  f_load_result = result;
  // An empty text differs from a real session id, and that difference makes Get_GL_Params load
  // again on its next call.
  f_loaded_session = result == 0 ? sid : std::string();
  // Leaves before the publishing loop, so a failed load does not write defaults over parameters
  // the session already has.
  if (result != 0) return LOGIC_FALSE;
  for (int r = 0; r < rows.Rows_Count(); ++r) {
    const std::string id = Upper_Text(Trim_Text(rows.Get_Cell_AsText("PARAM_ID", r)));
    const std::string value = Trim_Text(rows.Get_Cell_AsText("PARAM_VAL", r));
    // A skipped row leaves the property as it stands: GL_DECIMALS stored as "2" becomes 2, stored
    // as "0" it keeps its starting 0.
    if (!Sets_Property(value)) continue;
    if (O_Abs_Property* prop = Get_Prop(id)) prop->AsText(value);
  }
  // Publishes the untouched properties too, so a value left in the session by an earlier load
  // gives way to the starting value.
  for (int i = 0; i < Prop_Count(); ++i)
    if (const O_Abs_Property* prop = Properties().Get_Prop(i))
      put_session_text_param(sid, Upper_Text(prop->Name), prop->AsText());
  return LOGIC_TRUE;
}

// The documents ask for their parameters by the names above, on every save: such a name is found by
// its place among the properties (made in that order), any other spelling by the general look-up,
// which compares every name case-blind.
const O_Abs_Property* TC_GL_Params::Param_Prop(std::string_view name) const {
  // The comparison is exact: "GL_DECIMALS" is row 13 counted from 0, so property 13 is fetched,
  // while "gl_decimals" matches no row and goes to Get_Prop.
  for (std::size_t i = 0; i < std::size(kParams); ++i) {
    if (kParams[i].name != name) continue;
    const O_Abs_Property* prop = Properties().Get_Prop(static_cast<int>(i));
    // Checking the name at that position means that a shift between table and properties costs a
    // slower search, not a wrong value.
    if (prop != nullptr && prop->Name == name) return prop;
    break;
  }
  return Get_Prop(name);
}

std::string TC_GL_Params::Text(std::string_view name) const {
  const O_Abs_Property* prop = Param_Prop(name);
  return prop != nullptr ? Trim_Text(prop->AsText()) : std::string();
}

// After trimming, only the exact text "1" counts; "01" is false.
bool TC_GL_Params::Flag(std::string_view name) const {
  return Text(name) == "1";
}

long long TC_GL_Params::Number(std::string_view name) const {
  const O_Abs_Property* prop = Param_Prop(name);
  return prop != nullptr ? prop->AsInt() : 0;
}

// Unlike a load, this lets "0" and blanks through, so a flag can be switched off. The copy
// published to the session is not updated, and an unknown name is ignored.
void TC_GL_Params::Set(std::string_view name, std::string_view value) {
  if (O_Abs_Property* prop = Get_Prop(name)) prop->AsText(value);
}

// Asked for sessions A, A and B, it loads for A, answers the second call from memory and reloads
// the same object for B. A reference kept from the first call then shows B's values.
TC_GL_Params& Get_GL_Params(std::string_view session_id) {
  std::unique_ptr<TC_GL_Params>& shared = Shared();
  if (!shared) {
    shared = O_Abs_Class::create_session_class<TC_GL_Params>(nullptr, session_id);
    shared->Load_Params();
  } else if (shared->Loaded_Session() != session_id) {
    // Has to come before the load, which reads session_id() to choose the rows.
    shared->session_id(session_id);
    shared->Load_Params();
  }
  return *shared;
}

// References handed out earlier are no longer valid after this; the next Get_GL_Params creates and
// loads a new object.
void Forget_GL_Params() {
  Shared().reset();
}

// ---------------------------------------------------------------------------------------------
// The transactions view

T_GL_Trans_Parts GL_Trans_View_Parts(std::string_view lines, std::string_view headers, std::string_view module_lines,
                                     std::string_view accounts, const T_Strings& distr_fields, bool headers_first) {
  // Both lists grow in the same turn, which keeps them equal in number and order. A field DA_X
  // adds TRANS.DA_X to the voucher part, where two tables are joined, and plain DA_X to the
  // waiting part.
  std::string voucher_distr, module_distr;
  for (const std::string& field : distr_fields) {
    voucher_distr += " ,TRANS." + field;
    module_distr += " \t," + field;
  }
  T_GL_Trans_Parts parts;
  // A union pairs columns by position, so these 33 columns and the 33 of the waiting part have to
  // stay in step: a column added to one needs a partner at the same place in the other.
  parts.Vouchers =
      "SELECT TRANS.MODULE_ID as SOURCE_MODULE, '' As DICT_ID, TRANS.JVR_TYPE, TRANS.TRANS_NO, '' As DOC_ID,"
      " TRANS.COUNTER, TRANS.TRANS_DATE, HEAD.VOID, TRANS.GL_AC_ID, TRANS.CC_ID, TRANS.PRJ_ID, TRANS.ID_ID,"
      " TRANS.DEBIT, TRANS.CREDIT, TRANS.CUR_DEBIT, TRANS.CUR_CREDIT, TRANS.CURR_ID, TRANS.CURR_RATE,"
      " TRANS.ADESCR, TRANS.LDESCR, HEAD.POSTED, HEAD.REF_NO, HEAD.ADD_TIME, HEAD.ADD_DATE, HEAD.USER_ID,"
      " HEAD.MODULE_ID, TRANS.DOC_TYPE, TRANS.DOC_NO, TRANS.DOC_DATE, TRANS.DOC_AMOUNT, TRANS.DOC_ADESCR,"
      " TRANS.DOC_LDESCR, HEAD.RECUR_ID" +
      voucher_distr;
  // Voucher lines count through their header only: a line whose header is gone is in no figure, and
  // the header's void and posted flags are the voucher's. The waiting lines name their columns as the
  // voucher part does: read alone, they are the view's columns too.
  if (headers_first)
    parts.Vouchers += " FROM " + std::string(headers) + " HEAD CROSS JOIN " + std::string(lines) +
                      " TRANS ON TRANS.JVR_TYPE = HEAD.JVR_TYPE AND TRANS.TRANS_NO = HEAD.TRANS_NO";
  else
    parts.Vouchers += " FROM " + std::string(lines) + " TRANS INNER JOIN " + std::string(headers) +
                      " HEAD ON HEAD.JVR_TYPE = TRANS.JVR_TYPE AND HEAD.TRANS_NO = TRANS.TRANS_NO";
  // Constants fill the columns that have no source here, such as VOID and DOC_AMOUNT. DOC_ID also
  // serves as REF_NO and DOC_NO, and TRANS_DATE as DOC_DATE.
  parts.Waiting =
      "SELECT SOURCE_MODULE, DICT_ID, JVR_TYPE, TRANS_NO, DOC_ID, COUNTER, TRANS_DATE, '0' As VOID,"
      " GL_AC_ID, CC_ID, PRJ_ID, ID_ID, DEBIT, CREDIT, CUR_DEBIT, CUR_CREDIT, CURR_ID, CURR_RATE, ADESCR,"
      " LDESCR, POSTED, DOC_ID As REF_NO, ADD_TIME, ADD_DATE, USER_ID, MODULE_ID, '' As DOC_TYPE, DOC_ID As DOC_NO,"
      " TRANS_DATE As DOC_DATE, 0 As DOC_AMOUNT, '' As DOC_ADESCR, '' As DOC_LDESCR, '' As RECUR_ID" +
      module_distr;
  // A waiting document with a line on an account the chart lacks cannot be posted (the voucher service
  // refuses the line) and would count only its other lines, leaving every figure unbalanced: it
  // counts in none until the account exists. A document is its module, dictionary and number.
  const std::string table(module_lines);
  // The inner NOT EXISTS picks out lines whose account is not in the chart, the outer one rejects
  // a document that has such a line. With waiting lines on 100, 200 and 999 and no 999 in the
  // chart, the line on 999 is found for each of the three, so all three drop out.
  parts.Waiting += " FROM " + table + " WAITING_DOC WHERE POSTED = '0' AND NOT EXISTS (SELECT 1 FROM " + table +
                   " DOC_LINE WHERE DOC_LINE.SOURCE_MODULE = WAITING_DOC.SOURCE_MODULE"
                   " AND DOC_LINE.DICT_ID = WAITING_DOC.DICT_ID AND DOC_LINE.DOC_ID = WAITING_DOC.DOC_ID"
                   " AND DOC_LINE.POSTED = '0' AND NOT EXISTS (SELECT 1 FROM " + std::string(accounts) +
                   " CHART WHERE CHART.GL_AC_ID = DOC_LINE.GL_AC_ID))";
  return parts;
}

std::string GL_Trans_View_Text(std::string_view view, std::string_view lines, std::string_view headers,
                               std::string_view module_lines, std::string_view accounts,
                               const T_Strings& distr_fields) {
  const T_GL_Trans_Parts parts = GL_Trans_View_Parts(lines, headers, module_lines, accounts, distr_fields);
  // UNION ALL keeps lines that agree in every column; a plain UNION would merge them and lose
  // their amounts.
  return "Create View " + std::string(view) + " As  " + parts.Vouchers + " UNION ALL " + parts.Waiting;
}

bool GL_Lines_Answer_Alone(const T_Strings& conditions) {
  static const char* const kHeader_Words[] = {"HEAD",    "REF_NO",    "RECUR_ID",      "ADD_TIME", "ADD_DATE",
                                              "USER_ID", "MODULE_ID", "SOURCE_MODULE", "DICT_ID",  "DOC_ID"};
  // Lower case needs no test, as the text is upper-cased first. The cast matters where char is
  // signed, because bytes from 0x80 up would be negative there.
  const auto word_char = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
  };
  for (const std::string& condition : conditions) {
    const std::string text = Upper_Text(condition);
    for (std::size_t i = 0; i < text.size();) {
      if (!word_char(text[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && word_char(text[end])) ++end;
      const std::string_view word(text.data() + i, end - i);
      for (const char* header_word : kHeader_Words)
        if (word == header_word) return false;
      i = end;
    }
  }
  return true;
}

// The order of the ids becomes the order of the extra view columns. An id without a dictionary in
// the session gets no column.
T_Strings GL_Trans_View_Distr_Fields(std::string_view session_id) {
  T_Strings distr_fields;
  for (const std::string& id : get_distr_dict_ids(GL_MODULE_ID))
    if (const O_Dict* dict = get_session_dict(session_id, id)) distr_fields.push_back(dict->Distr_Fld_name());
  return distr_fields;
}

T_Result Check_GL_Trans_View(std::string_view session_id) {
  O_Table_Info* view = Registered_Table_By_Name(GL_TRANS_VIEW_TBL);
  // Without a registered view or a connection there is nothing to drop, so this counts as success;
  // Create_GL_Trans_View answers an unregistered table with DB_TABLE_MISSING.
  if (view == nullptr || Table_Connection(session_id, view) == nullptr) return 0;
  const std::string physical = Get_Physical_Table_Name(session_id, view);
  if (physical.empty()) return 0;
  T_Result result = Exec_Schema_Statement(session_id, view, "DROP VIEW IF EXISTS " + physical);
  // For table id 7CALL a failed drop is tried again as a table of the same name, and that result
  // replaces the first. For other ids the failure stands.
  if (result != 0 && Upper_Text(view->Table_Id()) == "7CALL")
    result = Exec_Schema_Statement(session_id, view, "DROP TABLE IF EXISTS " + physical);
  view->Table_Is_Exist(T_Logic_Type::ltNon);
  return result;
}

// The statement it runs is a plain Create View, which fails while the name is taken, so the drop
// has to come first.
T_Result Create_GL_Trans_View(std::string_view session_id) {
  O_Table_Info* view = Registered_Table_By_Name(GL_TRANS_VIEW_TBL);
  O_Table_Info* lines = Registered_Table_By_Name(TRANSACTION_TBL);
  O_Table_Info* headers = Registered_Table_By_Name(JVR_HEADER_TBL);
  O_Table_Info* module_lines = Registered_Table_By_Name(GL_MODULE_JV_TBL);
  O_Table_Info* accounts = Registered_Table_By_Name("ACC_TABLE");
  if (view == nullptr || lines == nullptr || headers == nullptr || module_lines == nullptr || accounts == nullptr)
    return DB_TABLE_MISSING;
  // One column per distribution dictionary of the module; both sides of the union get the columns
  // they lack first.
  for (O_Table_Info* table : {lines, module_lines})
    if (const T_Result added = add_distr_columns(session_id, table); added != 0) return added;
  // Read after both tables have been given their columns, because the statement names each field
  // in both SELECTs and fails on one that is missing.
  const T_Strings distr_fields = GL_Trans_View_Distr_Fields(session_id);
  const std::string text = GL_Trans_View_Text(
      Get_Physical_Table_Name(session_id, view), Get_Physical_Table_Name(session_id, lines),
      Get_Physical_Table_Name(session_id, headers), Get_Physical_Table_Name(session_id, module_lines),
      Get_Physical_Table_Name(session_id, accounts), distr_fields);
  const T_Result result = Exec_Schema_Statement(session_id, view, text);
  view->Table_Is_Exist(T_Logic_Type::ltNon);
  return result;
}

}  // namespace zyl
