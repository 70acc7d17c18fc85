#include "ledger/jv_tables.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "database/connections.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "foundation/basic_session.h"
#include "database/system_tables.h"
#include "dictionary/module_config.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The columns of a voucher line, shared by the lines, their preview twin and the module lines.
const T_Strings& Line_Columns() {
  static const T_Strings columns = {
      "COUNTER;C;10",     "TRANS_DATE;D;10",  "GL_AC_ID;C;40",    "ID_ID;C;40",       "CC_ID;C;40",
      "PRJ_ID;C;40",      "DEBIT;N;20",       "CREDIT;N;20",      "CUR_DEBIT;N;20",   "CUR_CREDIT;N;20",
      "CURR_ID;C;10",     "CURR_RATE;N;20",   "ADESCR;C;250",     "LDESCR;C;250",     "DOC_TYPE;C;20",
      "DOC_NO;C;40",      "DOC_DATE;D;10",    "DOC_AMOUNT;N;20",  "DOC_ADESCR;C;250", "DOC_LDESCR;C;250",
      "ORG_DOC_TYPE;C;20", "ORG_DOC_NO;C;40", "APPLY2DOC;C;1",    "CURR_DIFF_ID;C;10", "VALUE_DATE;D;20",
      "VOID;C;1",         "POSTED;C;1",       "REC_OWNER;C;1"};
  return columns;
}

// The triggers that keep each line's POSTED, VOID and CONSLD equal to its header's, whoever writes:
//  - a line written (inserted, or its flags or key changed) takes its header's flags; a line with no
//    header is void, so it counts in no figure until a header of its key is written;
//  - a header written (inserted, its flags or key changed) gives its lines its flags; the lines a
//    renumbered header leaves behind have no header and become void;
//  - a header deleted takes its lines with it.
// The repair brings a ledger written before them to the same state, once, when it is prepared.
T_Schema_Triggers Line_Flag_Triggers(std::string_view driver, const T_Physical_Name_Of& physical_of) {
  const std::string h = physical_of(JVR_HEADER_TBL), l = physical_of(TRANSACTION_TBL);
  T_Schema_Triggers set;
  if (h.empty() || l.empty()) return set;
  const auto header_of = [&](const std::string& row) {
    return "SELECT 1 FROM " + h + " H WHERE H.JVR_TYPE = " + row + ".JVR_TYPE AND H.TRANS_NO = " + row + ".TRANS_NO";
  };
  const std::string kind = Upper_Text(Trim_Text(driver));
  if (kind == "SQLITE") {
    const std::string differs = "NOT EXISTS (" + header_of("NEW") +
                                " AND H.POSTED IS NEW.POSTED AND H.VOID IS NEW.VOID AND H.CONSLD IS NEW.CONSLD)";
    const std::string take = " BEGIN UPDATE " + l + " SET (POSTED, VOID, CONSLD) = (SELECT H.POSTED, H.VOID, H.CONSLD FROM " +
                             h + " H WHERE H.JVR_TYPE = NEW.JVR_TYPE AND H.TRANS_NO = NEW.TRANS_NO) WHERE rowid = NEW.rowid"
                             " AND EXISTS (" + header_of("NEW") + "); UPDATE " + l +
                             " SET VOID = '1' WHERE rowid = NEW.rowid AND NOT EXISTS (" + header_of("NEW") + "); END";
    const std::string give = "UPDATE " + l + " SET POSTED = NEW.POSTED, VOID = NEW.VOID, CONSLD = NEW.CONSLD"
                             " WHERE JVR_TYPE = NEW.JVR_TYPE AND TRANS_NO = NEW.TRANS_NO"
                             " AND NOT (POSTED IS NEW.POSTED AND VOID IS NEW.VOID AND CONSLD IS NEW.CONSLD);";
    set.Triggers = {
        {l + "_FLAGS_AI", "CREATE TRIGGER IF NOT EXISTS " + l + "_FLAGS_AI AFTER INSERT ON " + l + " WHEN " + differs + take},
        {l + "_FLAGS_AU", "CREATE TRIGGER IF NOT EXISTS " + l + "_FLAGS_AU AFTER UPDATE OF POSTED, VOID, CONSLD, JVR_TYPE,"
                          " TRANS_NO ON " + l + " WHEN " + differs + take},
        {h + "_FLAGS_AU", "CREATE TRIGGER IF NOT EXISTS " + h + "_FLAGS_AU AFTER UPDATE OF POSTED, VOID, CONSLD, JVR_TYPE,"
                          " TRANS_NO ON " + h + " BEGIN " + give + " UPDATE " + l +
                          " SET VOID = '1' WHERE JVR_TYPE = OLD.JVR_TYPE AND TRANS_NO = OLD.TRANS_NO"
                          " AND NOT (OLD.JVR_TYPE IS NEW.JVR_TYPE AND OLD.TRANS_NO IS NEW.TRANS_NO); END"},
        {h + "_FLAGS_AD", "CREATE TRIGGER IF NOT EXISTS " + h + "_FLAGS_AD AFTER DELETE ON " + h + " BEGIN DELETE FROM " + l +
                          " WHERE JVR_TYPE = OLD.JVR_TYPE AND TRANS_NO = OLD.TRANS_NO; END"},
        {h + "_FLAGS_AI", "CREATE TRIGGER IF NOT EXISTS " + h + "_FLAGS_AI AFTER INSERT ON " + h + " BEGIN " + give + " END"}};
    set.Repair = {"UPDATE " + l + " SET (POSTED, VOID, CONSLD) = (SELECT H.POSTED, H.VOID, H.CONSLD FROM " + h +
                      " H WHERE H.JVR_TYPE = " + l + ".JVR_TYPE AND H.TRANS_NO = " + l + ".TRANS_NO) WHERE EXISTS (" +
                      header_of(l) + " AND NOT (H.POSTED IS " + l + ".POSTED AND H.VOID IS " + l + ".VOID AND H.CONSLD IS " +
                      l + ".CONSLD))",
                  "UPDATE " + l + " SET VOID = '1' WHERE NOT EXISTS (" + header_of(l) + ") AND VOID IS NOT '1'"};
  } else if (kind == "MYSQL") {
    // One statement per trigger (no compound body: the driver would split it at its semicolons).
    const std::string flag_of = "(SELECT H.%C FROM " + h + " H WHERE H.JVR_TYPE = NEW.JVR_TYPE AND H.TRANS_NO = NEW.TRANS_NO)";
    const auto take_flag = [&](const std::string& column, const std::string& orphan) {
      std::string value = flag_of;
      value.replace(value.find("%C"), 2, column);
      return "NEW." + column + " = IF(EXISTS (" + header_of("NEW") + "), " + value + ", " + orphan + ")";
    };
    const std::string take = " FOR EACH ROW SET " + take_flag("POSTED", "NEW.POSTED") + ", " +
                             take_flag("CONSLD", "NEW.CONSLD") + ", " + take_flag("VOID", "'1'");
    const std::string give = " FOR EACH ROW UPDATE " + l + " SET POSTED = NEW.POSTED, VOID = NEW.VOID, CONSLD = NEW.CONSLD"
                             " WHERE JVR_TYPE = NEW.JVR_TYPE AND TRANS_NO = NEW.TRANS_NO"
                             " AND NOT (POSTED <=> NEW.POSTED AND VOID <=> NEW.VOID AND CONSLD <=> NEW.CONSLD)";
    set.Triggers = {
        {l + "_FLAGS_BI", "CREATE TRIGGER IF NOT EXISTS " + l + "_FLAGS_BI BEFORE INSERT ON " + l + take},
        {l + "_FLAGS_BU", "CREATE TRIGGER IF NOT EXISTS " + l + "_FLAGS_BU BEFORE UPDATE ON " + l + take},
        {h + "_FLAGS_AU", "CREATE TRIGGER IF NOT EXISTS " + h + "_FLAGS_AU AFTER UPDATE ON " + h + give},
        {h + "_FLAGS_AU2", "CREATE TRIGGER IF NOT EXISTS " + h + "_FLAGS_AU2 AFTER UPDATE ON " + h + " FOR EACH ROW UPDATE " +
                           l + " SET VOID = '1' WHERE JVR_TYPE = OLD.JVR_TYPE AND TRANS_NO = OLD.TRANS_NO"
                           " AND NOT (OLD.JVR_TYPE <=> NEW.JVR_TYPE AND OLD.TRANS_NO <=> NEW.TRANS_NO)"},
        {h + "_FLAGS_AD", "CREATE TRIGGER IF NOT EXISTS " + h + "_FLAGS_AD AFTER DELETE ON " + h + " FOR EACH ROW DELETE FROM " +
                          l + " WHERE JVR_TYPE = OLD.JVR_TYPE AND TRANS_NO = OLD.TRANS_NO"},
        {h + "_FLAGS_AI", "CREATE TRIGGER IF NOT EXISTS " + h + "_FLAGS_AI AFTER INSERT ON " + h + give}};
    set.Repair = {"UPDATE " + l + " L JOIN " + h + " H ON H.JVR_TYPE = L.JVR_TYPE AND H.TRANS_NO = L.TRANS_NO"
                      " SET L.POSTED = H.POSTED, L.VOID = H.VOID, L.CONSLD = H.CONSLD"
                      " WHERE NOT (L.POSTED <=> H.POSTED AND L.VOID <=> H.VOID AND L.CONSLD <=> H.CONSLD)",
                  "UPDATE " + l + " L SET L.VOID = '1' WHERE NOT EXISTS (" + header_of("L") + ") AND NOT (L.VOID <=> '1')"};
  }
  return set;
}

T_Strings Join(std::initializer_list<const T_Strings*> parts) {
  T_Strings all;
  for (const T_Strings* part : parts) all.insert(all.end(), part->begin(), part->end());
  return all;
}

void Declare_Schemas() {
  const T_Strings header = {"JVR_TYPE;C;20",  "TRANS_NO;C;20",   "TRANS_DATE;D;10", "ANAME;C;250",
                            "LNAME;C;250",    "REF_NO;C;40",     "POSTED;C;1",      "VOID;C;1",
                            "CONSLD;C;1",     "CNSLD_JVR;C;20",  "CNSLD_ID;C;20",   "RECUR_ID;C;20",
                            "PERIOD;C;3",     "JVR_SOURCE;C;50", "OWNER;C;50",      "DISTR_ID;C;20",
                            "S_PARAM;M",      "REC_OWNER;C;1"};
  const T_Strings line_key = {"JVR_TYPE;C;20", "TRANS_NO;C;20", "PERIOD;C;3", "CONSLD;C;1"};
  const T_Strings line = Join({&line_key, &Line_Columns()});
  Register_Table_Schema(JVR_HEADER_TBL, header, {{"JVR_TYPE", "TRANS_NO"}});
  Register_Table_Schema(TRANSACTION_TBL, line, {{"JVR_TYPE", "TRANS_NO", "COUNTER"}});
  Register_Table_Triggers(TRANSACTION_TBL, Line_Flag_Triggers);
  // A preview voucher belongs to the program instance that wrote it (JVR_SOURCE, on its lines too):
  // instances previewing at the same time keep vouchers of the same type and number apart. The
  // keys without it, which older versions declared, are dropped from locations they made.
  const T_Strings preview_line_source = {"JVR_SOURCE;C;50"};
  Register_Table_Schema(JVR_HEADER_PREVIEW_TBL, header, {{"JVR_SOURCE", "JVR_TYPE", "TRANS_NO"}});
  Register_Table_Schema(TRANSACTION_PREVIEW_TBL, Join({&line_key, &preview_line_source, &Line_Columns()}),
                        {{"JVR_SOURCE", "JVR_TYPE", "TRANS_NO", "COUNTER"}});
  Register_Retired_Unique_Key(JVR_HEADER_PREVIEW_TBL, {"JVR_TYPE", "TRANS_NO"});
  Register_Retired_Unique_Key(TRANSACTION_PREVIEW_TBL, {"JVR_TYPE", "TRANS_NO", "COUNTER"});
  // An account's lines by date, carrying what the balances add up: a look-up by account and date reads
  // its first columns, and no second index on only those two is kept (every line written would
  // update both).
  Register_Table_Index(TRANSACTION_TBL, {"GL_AC_ID", "TRANS_DATE", "POSTED", "VOID", "DEBIT", "CREDIT",
                                         "CUR_DEBIT", "CUR_CREDIT"});
  // A dictionary made a distribution one of the ledger gets its column on the lines at once.
  Register_Distr_Table("GL", TRANSACTION_TBL);
  // Posting chooses headers by module, type and date; the lines follow their header's key.
  Register_Table_Index(JVR_HEADER_TBL, {"TRANS_DATE"});

  const T_Strings module_head = {"SOURCE_MODULE;C;20", "DICT_ID;C;50",  "DOC_ID;C;40",
                                 "FLAG_TYPE;C;20",     "JVR_TYPE;C;20", "TRANS_NO;C;20",
                                 "REF_NO;C;40",        "JVR_SOURCE;C;50"};
  Register_Table_Schema(GL_MODULE_JV_TBL, Join({&module_head, &Line_Columns()}),
                        {{"SOURCE_MODULE", "DICT_ID", "DOC_ID", "COUNTER"}});
  Register_Table_Index(GL_MODULE_JV_TBL, {"POSTED", "TRANS_DATE"});
  Register_Table_Index(GL_MODULE_JV_TBL, {"JVR_TYPE", "TRANS_NO"});

  Register_Table_Schema(ACC_BUDGET_TBL,
                        {"GL_AC_ID;C;40", "CC_ID;C;40", "PRJ_ID;C;40", "PERIOD;C;3", "DEBIT;N;20",
                         "CREDIT;N;20", "FROM_DATE;D;10", "TO_DATE;D;10", "REC_OWNER;C;1"});
  Register_Table_Index(ACC_BUDGET_TBL, {"GL_AC_ID", "PERIOD"});
}

}  // namespace

namespace {

// A line (named `line`) holds its header's (H) three flags, a null equal to a null: on every engine.
std::string Same_Flags(const std::string& line) {
  std::string same = "(";
  for (const char* flag : {"POSTED", "VOID", "CONSLD"}) {
    const std::string l = line + "." + flag, h = std::string("H.") + flag;
    same += (same.size() > 1 ? " And (" : "(") + l + " = " + h + " Or (" + l + " Is Null And " + h + " Is Null))";
  }
  return same + ")";
}

}  // namespace

T_Result Give_Lines_Header_Flags(std::string_view session_id, const T_Strings& header_conditions) {
  if (Table_Triggers_In_Place(session_id, TRANSACTION_TBL) == LOGIC_TRUE) return 0;
  // The statement's target takes no alias on every engine: the lines are named by their table.
  const std::string lines = Get_Physical_Table_Name(session_id, Registered_Table_By_Name(TRANSACTION_TBL));
  if (lines.empty()) return DB_TABLE_MISSING;
  const std::string header_of = "From &JVR_HEADER_TBL H Where H.JVR_TYPE = " + lines + ".JVR_TYPE And H.TRANS_NO = " +
                                lines + ".TRANS_NO";
  T_Strings sql = {"Update &TRANSACTION_TBL Set"};
  for (const char* flag : {"POSTED", "VOID", "CONSLD"})
    sql.push_back(std::string(sql.size() > 1 ? ", " : "") + flag + " = (Select H." + flag + " " + header_of + ")");
  sql.push_back("Where Exists (Select 1 " + header_of);
  sql.push_back("  And Not " + Same_Flags(lines));
  for (const std::string& condition : header_conditions) sql.push_back("  " + condition);
  sql.push_back(")");
  return Exec_Sql(session_id, sql);
}

T_Result Check_Voucher_Lines(std::string_view session_id, T_Voucher_Lines_Check& found) {
  found = T_Voucher_Lines_Check{};
  const std::string same = Same_Flags("L");
  const T_Strings differing = {"Select L.JVR_TYPE, L.TRANS_NO, L.COUNTER From &TRANSACTION_TBL L, &JVR_HEADER_TBL H",
                               "Where H.JVR_TYPE = L.JVR_TYPE And H.TRANS_NO = L.TRANS_NO And Not " + same};
  const T_Strings orphans = {"Select L.JVR_TYPE, L.TRANS_NO, L.COUNTER From &TRANSACTION_TBL L",
                             "Where Not Exists (Select 1 From &JVR_HEADER_TBL H",
                             "  Where H.JVR_TYPE = L.JVR_TYPE And H.TRANS_NO = L.TRANS_NO)"};
  for (const auto& [lines, count, what] : {std::tuple{&differing, &found.Differing, "flags differ: "},
                                           std::tuple{&orphans, &found.Orphans, "no header: "}}) {
    O_Query query;
    const T_Result result = Open_Sql(session_id, *lines, nullptr, query);
    if (result == DATA_NOT_EXIST) continue;
    if (result != 0) return result;
    for (query.First(); !query.Eof(); query.Next()) {
      if (++*count <= 10)
        found.Examples.push_back(what + query.AsText_trim("JVR_TYPE") + "/" + query.AsText_trim("TRANS_NO") + "/" +
                                 query.AsText_trim("COUNTER"));
    }
  }
  return 0;
}

bool Print_Voucher_Lines_Check(std::string_view session_id, std::ostream& out) {
  T_Voucher_Lines_Check found;
  if (const T_Result result = Check_Voucher_Lines(session_id, found); result != 0) {
    out << "The voucher lines could not be checked (" << result << ").\n";
    return false;
  }
  if (found.Differing == 0 && found.Orphans == 0) {
    out << "Voucher lines: every line holds its header's flags; no line without a header.\n";
    return true;
  }
  out << "Voucher lines: " << found.Differing << " with flags other than their header's, " << found.Orphans
      << " without a header.\n";
  for (const std::string& example : found.Examples) out << "  " << example << "\n";
  return false;
}

int Check_Location_Voucher_Lines(std::string_view session_id, std::ostream& out) {
  // The company a start opens by default (whose tables a fresh location has), and every company defined.
  const std::string kept = get_session_comp_id(session_id);
  T_Strings ids;
  if (!Trim_Text(kept).empty()) ids.push_back(Trim_Text(kept));
  if (Is_Table_Exist(session_id, "S_MASTER_COMP_TBL") == 0) {
    O_Query companies;
    companies.Name = "Check_Location_Companies";
    if (const T_Result r = Open_Sql(session_id, {"Select COMP_ID From &S_MASTER_COMP_TBL Order By COMP_ID"}, nullptr,
                                    companies);
        r != 0 && r != DATA_NOT_EXIST) {
      out << "The companies of the location could not be read (" << r << ").\n";
      return 1;
    }
    for (companies.First(); !companies.Eof(); companies.Next())
      if (const std::string id = companies.AsText_trim("COMP_ID"); std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
    companies.Close();
  }
  if (ids.empty()) {
    out << "The location holds no company yet: there are no voucher lines to check.\n";
    return 0;
  }
  int code = 0;
  for (const std::string& id : ids) {
    set_session_comp_id(session_id, id);
    out << "Company " << id << ": ";
    // A descriptor remembers whether its table exists, for the company it was last asked for.
    for (const std::string_view table : {JVR_HEADER_TBL, TRANSACTION_TBL})
      if (O_Table_Info* info = Registered_Table_By_Name(table)) info->Table_Is_Exist(T_Logic_Type::ltNon);
    const T_Result exists = Is_Table_Exist(session_id, TRANSACTION_TBL);
    if (exists == DB_TABLE_MISSING) {
      out << "no voucher tables yet (they are made when the company is first opened).\n";
      continue;
    }
    if (exists != 0) {
      out << "its voucher tables could not be read (" << exists << ").\n";
      code = 1;
    } else if (!Print_Voucher_Lines_Check(session_id, out) && code == 0) {
      code = 3;
    }
  }
  set_session_comp_id(session_id, kept);
  return code;
}

void Declare_JV_Tables() {
  static const bool declared = (Declare_Schemas(), true);
  (void)declared;
}

}  // namespace zyl
