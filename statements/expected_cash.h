#pragma once

// The expected cash statement: the cash accounts' opening balances, the documents falling due in a
// date range (by their lines' value dates, less what has already been applied to them) and the
// budget of the range's periods, each split into debit and credit, closed by the net balance.
//   "Q_GL_EXPECT_CASH_DETAILS" -> "R_GL_EXPECT_CASH_DETAILS"
//
// Void lines never count (VOID below "1" or null), neither as a document's line nor as an amount
// applied to one; posted and not-posted lines alike, as the statement offers no choice. A reading
// that fails stops the statement with its message. The dates are bound; the two selections'
// conditions come from the advanced selection (columns it names, codes bound).
//
// User-interface thread only (the forms); the data function runs on any thread with a session.

#include <string>
#include <vector>

#include "statements/statement_forms.h"

namespace zyl {

class O_ListBox;

struct T_EC_Criteria {
  std::string From_Date, To_Date;
  bool Cash_Open = true, Debit_Docs = true, Credit_Docs = true, Debit_Budget = true, Credit_Budget = true;
  T_Strings Deserve_Where, Budget_Where;  // the selections' condition lines (alias TRANS)
};

struct T_EC_Row {
  std::string Sort_Order;  // "0_00" cash, "0_01" / "1_01" debit / credit documents, "0_02" / "1_02" budget
  std::string Type;        // "CASH", "DOC_TYPE", "BUDGET"
  std::string Doc_Type, Value_Date, Obj_Id, AName, LName;
  long double Debit = 0, Credit = 0;
};

struct T_Expected_Cash {
  std::vector<T_EC_Row> Rows;  // by sort order, then id
  long double Debit = 0, Credit = 0;
  long double Balance_Debit() const { return Debit > Credit ? Debit - Credit : 0; }
  long double Balance_Credit() const { return Credit > Debit ? Credit - Debit : 0; }
};

T_Result Expected_Cash(std::string_view session_id, const T_EC_Criteria& criteria, T_Expected_Cash& out);

class TQ_GL_EXPECT_CASH_DETAILS : public TQ_Statement {
 public:
  explicit TQ_GL_EXPECT_CASH_DETAILS(platform::Component* owner);
  T_EC_Criteria Criteria() const;
  O_ListBox* Deserve_List() const { return f_deserve_list; }
  O_ListBox* Budget_List() const { return f_budget_list; }

 protected:
  void Defaults() override;
  T_Result Check() const override;

 private:
  O_ListBox* Where_List(const char* id, int top);
  O_ListBox* f_deserve_list = nullptr;  // children the form owns
  O_ListBox* f_budget_list = nullptr;
  T_Strings f_deserve_where, f_budget_where;
};

class TR_GL_EXPECT_CASH_DETAILS : public TR_Statement {
 public:
  explicit TR_GL_EXPECT_CASH_DETAILS(platform::Component* owner);
  const T_Expected_Cash& Statement() const { return f_ec; }

 protected:
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_EC_Criteria f_criteria;
  T_Expected_Cash f_ec;
};

// The forms above for creation by id (run by Register_Result_Statement_Forms).
void Register_Expected_Cash_Forms();

}  // namespace zyl
