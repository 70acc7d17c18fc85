#pragma once

// The source-document reports as data: the voucher lines that carry a document (its type, number,
// date) or refer to an original document (`ORG_DOC_TYPE`, `ORG_DOC_NO`), a line of the document's own
// amount (`APPLY2DOC` not "1") or a payment applied to it (`APPLY2DOC` "1").
//
// - `Doc_Activity_Rows`: every line with a document type in a range, by voucher date, document number
//   or document date, posted, not posted or both, with the running balance (debit - credit) of its
//   document type.
// - `Doc_Analysis_Rows`: the lines of original documents by document date, per account and analytical
//   object (or neither), own lines before payments, with running balances per document, object and
//   account, each adding debit - credit (a line with both sides counts both).
// - `Doc_Balance_Rows`: per object and original document of the date range, its own amount, what was
//   paid on it up to the end date (by voucher date) and what remains.
// - `Doc_Non_Movement_Rows`: the open documents that received no payment dated in the range.
//
// Lines of void vouchers never count (VOID below "1" or null). Every typed value reaches the
// statement bound; column names come from fixed lists and the advanced selection's lines are made of
// bound literals by the selection dialog.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/text.h"
#include "foundation/enums.h"

namespace zyl {

// The report's grouping: by analytical number, cost centre, project, account only, or none.
enum class T_Doc_Grouping { dgID = 0, dgCC = 1, dgPRJ = 2, dgACC = 3, dgNone = 4 };

// The dictionary of the grouping's objects ("ID", "CC", "PRJ", "ACC"; none for dgNone).
std::string Doc_Grouping_Dict(T_Doc_Grouping g);
// Its column in the voucher lines ("ID_ID", "CC_ID", "PRJ_ID", "GL_AC_ID"; none for dgNone).
std::string Doc_Grouping_Field(T_Doc_Grouping g);
T_Doc_Grouping Doc_Grouping_Of(int item);

// A voucher line as the document reports print it.
struct T_Doc_Line {
  std::string Jvr_Type, Trans_No, Ref_No, Trans_Date;
  std::string Gl_Ac, Acc_AName, Acc_LName;
  std::string Obj, Obj_AName, Obj_LName;  // the grouping's object (the account for dgACC)
  std::string Doc_Type, Doc_AName, Doc_LName, Doc_No, Doc_Date, ADescr, LDescr, Doc_ADescr, Doc_LDescr;
  std::string Org_Doc_Type, Org_Doc_No;
  bool Apply2Doc = false;
  long double Debit = 0, Credit = 0;
  // Running sums of debit - credit: the document type's (activity), or the original document's, the
  // object's and the account's (analysis).
  long double Balance = 0, Doc_Balance = 0, Obj_Balance = 0, Acc_Balance = 0;
};

struct T_Doc_Activity_Criteria {
  std::string From_Doc, To_Doc;
  int Posting = 0;    // 0 posted only, 1 not posted only, 2 both
  int Selection = 0;  // 0 voucher date, 1 document number, 2 document date
  std::string From_Date, To_Date, From_Doc_No, To_Doc_No;
};
T_Result Doc_Activity_Rows(std::string_view session_id, const T_Doc_Activity_Criteria& c, std::vector<T_Doc_Line>& rows);

struct T_Doc_Analysis_Criteria {
  T_Doc_Grouping Grouping = T_Doc_Grouping::dgID;
  std::string From_Id, To_Id;  // the objects (a to code takes its sub-codes); not for dgNone
  std::string From_GL, To_GL;  // the accounts, for dgID, dgCC, dgPRJ
  std::string From_Date, To_Date;
  T_Strings Extra_Where;  // the advanced selection's lines over TRANS.
};
T_Result Doc_Analysis_Rows(std::string_view session_id, const T_Doc_Analysis_Criteria& c, std::vector<T_Doc_Line>& rows);

// An original document under an object, as the balance reports print it.
struct T_Doc_Balance_Row {
  std::string Obj, Obj_AName, Obj_LName;
  std::string Org_Doc_Type, Org_Doc_No, Doc_AName, Doc_LName, Doc_Date, ADescr, LDescr;
  long double Doc_Debit = 0, Doc_Credit = 0, Paid_Debit = 0, Paid_Credit = 0;
  long double Balance() const { return Doc_Debit + Paid_Debit - (Doc_Credit + Paid_Credit); }
  long double Debit_Balance() const { return Balance() >= 0 ? Balance() : 0; }
  long double Credit_Balance() const { return Balance() < 0 ? -Balance() : 0; }
};

struct T_Doc_Balance_Criteria {
  T_Doc_Grouping Grouping = T_Doc_Grouping::dgID;
  std::string From_Obj, To_Obj;  // the objects, for every grouping but dgNone
  std::string From_GL, To_GL;    // the accounts, for dgID, dgCC, dgPRJ (document balances only)
  std::string From_Date, To_Date;
  bool Zero_Balance = false;     // documents whose balance is zero listed too
  T_Strings Extra_Where;
};
T_Result Doc_Balance_Rows(std::string_view session_id, const T_Doc_Balance_Criteria& c,
                          std::vector<T_Doc_Balance_Row>& rows);
T_Result Doc_Non_Movement_Rows(std::string_view session_id, const T_Doc_Balance_Criteria& c,
                               std::vector<T_Doc_Balance_Row>& rows);

}  // namespace zyl
