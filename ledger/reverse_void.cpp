/*
 * Makes a reversing voucher out of a stored one, or flips the void flag of a stored one. Both
 * functions refuse a blank type or number and use Load to fetch the voucher first. The reversal
 * fills a new voucher object and lets its save do the writing, while the void switch updates the
 * two tables directly inside one transaction.
 */
#include "ledger/reverse_void.h"

#include <memory>

#include "database/records.h"
#include "database/sessions.h"
#include "dictionary/periods.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/jv_class.h"

namespace zyl {

namespace {

// The type and number must be set before Disk2Class_By_Key, which reads by them. Null means the
// voucher could not be read, and both callers report it as not existing.
std::unique_ptr<TC_GL_JVR> Load(std::string_view session_id, std::string_view jv_type, std::string_view number) {
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id, "GL");
  jv->Set_JVR_Type(Trim_Text(jv_type));
  jv->TRANS_NO->AsText(Trim_Text(number));
  if (jv->Disk2Class_By_Key() != LOGIC_TRUE) return nullptr;
  return jv;
}

}  // namespace

T_Result Reverse_Voucher(std::string_view session_id, std::string_view jv_type, std::string_view number,
                         std::string_view date, std::string* new_number) {
  if (Trim_Text(jv_type).empty() || Trim_Text(number).empty()) return REQUIRED_DATA_MISSING;
  const auto source = Load(session_id, jv_type, number);
  if (!source) return GL_MSG_JV_MUST_EXIST;
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id, "GL");
  jv->Set_JVR_Type(Trim_Text(jv_type));
  jv->TRANS_DATE->AsDate(date);
  jv->ANAME->AsText(source->ANAME->AsText());
  jv->LNAME->AsText(source->LNAME->AsText());
  jv->REF_NO->AsText(source->REF_NO->AsText());
  jv->JVR_SOURCE->AsText("REVRS");
  const int local = Local_Amount_Decimals(session_id);
  const int curr = Curr_Amount_Decimals(session_id);
  for (int row = 0; row < source->Lines_Count(); ++row) {
    T_GL_JVR_Detail d;
    d.GL_Ac = source->GL_AC_ID->Get_AsText(row);
    d.GL_Id = source->ID_ACC->Get_AsText(row);
    d.CC_id = source->CC_ID->Get_AsText(row);
    d.PRJ_id = source->PRJ_ID->Get_AsText(row);
    d.Curr_ID = source->CURR_ID->Get_AsText(row);
    d.Curr_Rate = source->CURR_RATE->Get_AsNum(row);
    d.ADescr = source->ADESCR->Get_AsText(row);
    d.LDescr = source->LDESCR->Get_AsText(row);
    d.Doc_No = source->DOC_NO->Get_AsText(row);
    // The sides cross here: a source line with debit 250 and credit 0 becomes debit 0 and credit
    // 250. The account, the codes and the rate stay as they were.
    d.Debit = Round_Num(local, source->CREDIT->Get_AsNum(row));
    d.Credit = Round_Num(local, source->DEBIT->Get_AsNum(row));
    d.Curr_Debit = Round_Num(curr, source->CUR_CREDIT->Get_AsNum(row));
    d.Curr_Credit = Round_Num(curr, source->CUR_DEBIT->Get_AsNum(row));
    jv->Add_Trans_Line(d);
  }
  if (const T_Result r = jv->Save_Voucher(); r != 0) return r;
  // Read only after the save, since no number was set on the new voucher above.
  if (new_number) *new_number = Trim_Text(jv->TRANS_NO->AsText());
  return 0;
}

T_Result Switch_Voucher_Void(std::string_view session_id, std::string_view jv_type, std::string_view number,
                             bool* now_void) {
  if (Trim_Text(jv_type).empty() || Trim_Text(number).empty()) return REQUIRED_DATA_MISSING;
  const auto jv = Load(session_id, jv_type, number);
  if (!jv) return GL_MSG_JV_MUST_EXIST;
  if (jv->Is_Posted_before() == LOGIC_TRUE) return GL_MSG_CANNOT_VOID_POSTED;
  if (check_session_date_open(session_id, "GL", jv->TRANS_DATE->AsText()) != 0) return GL_MSG_DATE_NOT_OPEN;
  // The target is the opposite of the stored flag, so a second call on the same voucher takes back
  // the first.
  const bool to_void = jv->Is_Void() != LOGIC_TRUE;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  key.Add_Text_Fld("JVR_TYPE", Trim_Text(jv_type));
  key.Add_Text_Fld("TRANS_NO", Trim_Text(number));
  T_Result r = 0;
  // The lines first, then the header: both carry the flag the balances read.
  for (const char* table : {"TRANSACTION_TBL", "JVR_HEADER_TBL"}) {
    O_Flds data;
    data.Add_Text_Fld("VOID", to_void ? "1" : "0");
    r = Update_Rows_Audit(session_id, table, &key, "", data);
    if (r != 0) break;
  }
  if (r != 0) {
    // If the header update fails, this also takes back the lines already changed.
    work.Rollback(r);
    return r;
  }
  if (const T_Result committed = static_cast<T_Result>(work.Commit()); committed != 0) return committed;
  // Written only after the commit, so the caller's value is untouched on failure.
  if (now_void) *now_void = to_void;
  return 0;
}

}  // namespace zyl
