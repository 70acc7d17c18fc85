#pragma once

// The source-document reports of the menu's Reports > Source Document Reports, each a criteria form
// firing its report form over the rows of doc_reports.h:
// - `TQ_Doc_Activity` ("Q_DOC_ACTIVITY", "Doc. Types Transaction") / `TR_Doc_Activity`
//   ("R_DOC_ACTIVITY"): the lines of a range of document types, grouped by type with a running balance;
//   selection by voucher date, document number (one document type only) or document date.
// - `TQ_Doc_Trans` ("Q_DOC_TRANS", "Documents Analysis Report") / `TR_Doc_Trans` ("R_DOC_TRANS"): the
//   lines of original documents per account and analytical object, own amounts apart from payments,
//   running balances per document, object and account.
// - `TQ_Doc_Balances` ("Q_DOC_BALANCES", "Documents Balances") / `TR_Doc_Balances` ("R_DOC_BALANCES"):
//   each document's own amount, payments up to the end date and what remains.
// - `TQ_Doc_Non_Movement` ("Q_DOC_NON_MOVEMENT", "Non Movement Documents") / `TR_Doc_Non_Movement`
//   ("R_Doc_Non_Mevement"): open documents without a payment in the date range.
// The criteria reach the readings as values (bound there); the advanced selection's lines are the
// selection dialog's, made of bound literals. `Register_Doc_Report_Forms` is run by the ledger
// reports' registration.
//
// User-interface thread only.

#include <string>
#include <utility>
#include <vector>

#include "forms/form_decl.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/doc_reports.h"
#include "reporting/forms/ro_form.h"

namespace zyl {

class O_Text_Item;

class TQ_Doc_Activity : public TQ_Dimension_Form {
 public:
  explicit TQ_Doc_Activity(platform::Component* owner);
  T_Doc_Activity_Criteria Criteria() const;
  // F5 in a document-number box lists the document numbers of the chosen type to pick from.
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  // Document-number selection needs one document type: other types put the choice back to dates.
  void D_N_SelectionChangeValue();
  void Valid_Doc_Range();
};

class TR_Doc_Activity : public O_ROForm {
 public:
  explicit TR_Doc_Activity(platform::Component* owner);
  const std::vector<T_Doc_Line>& Rows() const { return f_rows; }
  T_Fed_Table* Data_Table() const { return f_table; }

 private:
  void Init_Report(T_Logic& go_on);
  const T_Doc_Line* Current() const;
  T_Doc_Activity_Criteria f_criteria;
  std::pair<O_Text_Item*, O_Text_Item*> f_range_items{};  // the document-type range in the header
  std::vector<T_Doc_Line> f_rows;
  T_Fed_Table* f_table = nullptr;
  T_Row_Feed f_feed;
};

// What the analysis and the two balance forms share: GROUPED_BY (analytical numbers, cost centres,
// projects, accounts only, none) switching the object range's dictionary, the account range and the
// title; the date type over the document dates; the advanced selection.
class TQ_Doc_Grouped : public TQ_Dimension_Form {
 public:
  // The report titles by grouping, Arabic and Latin.
  struct T_Titles {
    const char* a[5];
    const char* l[5];
  };
  T_Doc_Grouping Grouping() const;
  T_Strings Where_Lines() const;

 protected:
  // `obj`: the object range's prefix ("ID" gives FROM_ID, TO_ID; "OBJ" FROM_OBJ, TO_OBJ);
  // `with_gl`: the form has the account range.
  TQ_Doc_Grouped(platform::Component* owner, const char* form_id, const char* ro_id, const char* obj, bool with_gl,
                 const T_Titles& titles);
  // The declaration built, the dates, the advanced selection's list; the ranges checked and named.
  void Build(const T_Form_Decl& decl);
  void Grouped_ByChangeValue();
  std::string From_Name() const { return f_from_obj == "FROM_ID" ? "FROM_ID_NAME" : "FROM_NAME"; }
  std::string To_Name() const { return f_from_obj == "FROM_ID" ? "TO_ID_NAME" : "TO_NAME"; }
  std::string f_from_obj, f_to_obj;
  bool f_with_gl = false;
  const T_Titles& f_titles;
};

class TQ_Doc_Trans : public TQ_Doc_Grouped {
 public:
  explicit TQ_Doc_Trans(platform::Component* owner);
  T_Doc_Analysis_Criteria Criteria() const;
};

class TQ_Doc_Balances : public TQ_Doc_Grouped {
 public:
  explicit TQ_Doc_Balances(platform::Component* owner);
  T_Doc_Balance_Criteria Criteria() const;
  bool Doc_Type_Grouping() const { return Flag_Of("DOC_TYPE_GRP"); }
};

class TQ_Doc_Non_Movement : public TQ_Doc_Grouped {
 public:
  explicit TQ_Doc_Non_Movement(platform::Component* owner);
  T_Doc_Balance_Criteria Criteria() const;
};

class TR_Doc_Trans : public O_ROForm {
 public:
  explicit TR_Doc_Trans(platform::Component* owner);
  const std::vector<T_Doc_Line>& Rows() const { return f_rows; }
  T_Fed_Table* Data_Table() const { return f_table; }

 private:
  void Init_Report(T_Logic& go_on);
  const T_Doc_Line* Current() const;
  T_Doc_Analysis_Criteria f_criteria;
  std::pair<O_Text_Item*, O_Text_Item*> f_range_items{};  // the object range in the header
  std::vector<T_Doc_Line> f_rows;
  T_Fed_Table* f_table = nullptr;
  T_Row_Feed f_feed;
};

class TR_Doc_Balances : public O_ROForm {
 public:
  explicit TR_Doc_Balances(platform::Component* owner);
  const std::vector<T_Doc_Balance_Row>& Rows() const { return f_rows; }
  T_Fed_Table* Data_Table() const { return f_table; }

 protected:
  TR_Doc_Balances(platform::Component* owner, bool non_movement);

 private:
  void Init_Report(T_Logic& go_on);
  const T_Doc_Balance_Row* Current() const;
  bool f_non_movement = false;
  bool f_doc_type_grouping = false;
  T_Doc_Balance_Criteria f_criteria;
  std::pair<O_Text_Item*, O_Text_Item*> f_range_items{};  // the object range in the header
  std::vector<T_Doc_Balance_Row> f_rows;
  T_Fed_Table* f_table = nullptr;
  T_Row_Feed f_feed;
};

class TR_Doc_Non_Movement : public TR_Doc_Balances {
 public:
  explicit TR_Doc_Non_Movement(platform::Component* owner);
};

void Register_Doc_Report_Forms();

}  // namespace zyl
