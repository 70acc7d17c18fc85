#pragma once

// The look-up forms of the journal-voucher form:
// - `TSEARCH_JVR` (form id "SEARCH_JVR"): vouchers of JVR_HEADER_TBL (number, date, description,
//   posted, void, type, reference), narrowed to one JV type; the copy button of the JV form picks
//   from it.
// - `TS_GL_Doc_Balance`: original documents whose lines do not balance, read with the sums grouped
//   by document.
// - `TS_GL_Org_Doc_NO` (form ids "SEARCH_DOC_NO" and "S_GL_Doc_No"): the document numbers of the
//   lines with their summed debit, credit and amount.
// `Pick_Document` opens one of the document searches by its form id (the document sub-form's
// number boxes name theirs) and answers the number picked.
// The type and every typed value are bound, never SQL text.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "forms/search_form.h"

namespace zyl {

class O_Query_Search_Grid;
class O_Custom_Grid;
class o_preForm;

class TSEARCH_JVR : public O_Query_Search_Form {
 public:
  explicit TSEARCH_JVR(platform::Component* owner);
  // Narrows the list to one JV type (bound) and reads the first page.
  void Set_JVR_Type(std::string_view session_id, std::string_view jv_type);
  O_Query_Search_Grid& Grid() const { return *f_grid; }
  // The voucher number on the grid's current row; empty when none.
  std::string Picked_No() const;

 private:
  O_Query_Search_Grid* f_grid = nullptr;
};

// One row of the document searches.
struct T_Doc_Search_Row {
  std::string Doc_Type{}, Doc_No{}, Doc_Date{}, Descr{};
  long double Debit = 0, Credit = 0, Amount = 0;
};

// Original documents (ORG_DOC_TYPE, ORG_DOC_NO) whose lines do not balance, of the type when given.
T_Result Read_Unbalanced_Org_Docs(std::string_view session_id, std::string_view org_doc_type,
                                  std::vector<T_Doc_Search_Row>& rows);
// Document numbers of the lines with their sums, of the type when given.
T_Result Read_Line_Documents(std::string_view session_id, std::string_view doc_type,
                             std::vector<T_Doc_Search_Row>& rows);

// A small list form over rows read once (the two document searches).
class T_Doc_Search_Form : public O_MedForm {
 public:
  T_Doc_Search_Form(platform::Component* owner, std::string_view id, std::string_view acaption,
                    std::string_view lcaption);
  void Show_Rows(const std::vector<T_Doc_Search_Row>& rows);
  // Reads the documents of the type (all when empty) and shows them.
  virtual T_Result Load(std::string_view session_id, std::string_view doc_type) = 0;
  O_Custom_Grid& Grid() const { return *f_grid; }
  std::string Picked_No() const;

 private:
  O_Custom_Grid* f_grid = nullptr;
};

class TS_GL_Doc_Balance : public T_Doc_Search_Form {
 public:
  explicit TS_GL_Doc_Balance(platform::Component* owner);
  T_Result Load(std::string_view session_id, std::string_view org_doc_type) override;
};

class TS_GL_Org_Doc_NO : public T_Doc_Search_Form {
 public:
  explicit TS_GL_Org_Doc_NO(platform::Component* owner);
  T_Result Load(std::string_view session_id, std::string_view doc_type) override;
};

// How the JV form's copy button picks a voucher: opens TSEARCH_JVR modally over the type and
// answers the picked number (empty when none). A test or another road may replace it.
using T_JVR_Picker = std::function<std::string(o_preForm& owner, std::string_view jv_type)>;
void Set_JVR_Picker(T_JVR_Picker picker);
std::string Pick_JVR(o_preForm& owner, std::string_view jv_type);
// F5 in one of a criteria form's voucher-number boxes (the one holding the focus): the JV type's
// vouchers are listed and the pick goes into the box, checked as a typed number. False (the key left
// to the form) when none of the boxes has the focus.
bool Pick_JVR_Into_Focused(o_preForm& owner, const std::vector<O_Control*>& boxes, std::string_view jv_type);

// Opens the document search registered under the form id modally over the documents of the type
// (all when empty); the number on the row the user took, empty when none or when not taken (or no
// document search is registered under the id).
std::string Pick_Document(o_preForm& owner, std::string_view search_id, std::string_view doc_type);

}  // namespace zyl
