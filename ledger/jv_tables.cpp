#include "ledger/jv_tables.h"

#include <string>

#include "database/system_tables.h"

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

void Declare_JV_Tables() {
  static const bool declared = (Declare_Schemas(), true);
  (void)declared;
}

}  // namespace zyl
