#pragma once

// The journal-voucher entry form `TJVR_FORM` (form id "JVR_FORM"): one instance serves one JV type,
// given by the menu item's parameter "JVR_TYPE;" + type. The header is the form's controls, the lines
// are the data-bound grid `JVR_GRID` over TRANSACTION_TBL (read back through the grid's lines
// adapter). Saving hands the header and the grid's rows to the voucher service TC_GL_JVR, which makes
// every check and draws the number: the form adds entry, keys, the running difference and the
// messages, never rules of its own. So a form save and a generated voucher pass the same road.
//
// What the form adds:
// - the type's caption, numbering and currency setting at start; -1226 and no data-entry keys when
//   the GL periods of the company are not set up; component name "TJVR_" + type unless another
//   instance already carries it (that one keeps the name);
// - per cell: the account exists, is detailed, active, and carries no currency on a type without
//   currencies (GL message 32); its name is shown; on a type with currencies the account's currency
//   puts the line in currency mode (its currency, rate and name; amounts entered afresh); the
//   analytical number is a detailed one of the line's account (-1212, GL messages 66, 10, and 67 for
//   an account that needs one); the cost centre and the activity are required by the GL parameters
//   (17, 18) and may not be another JV type's default (7, 8); they cannot be entered when the
//   parameters lock them (GL_DISABLE_CC_WITH_JV; GL_ANALYSIS_FOR_INCOME outside revenues and
//   expenses);
// - currency arithmetic: currency amount x rate = local amount; a local amount beside a currency
//   amount gives the rate; a rate of 0 or less is refused (-1215); a line's document amount follows
//   its amount; the running difference (total debit - total credit) follows every change of an
//   amount; amounts show with the amount decimals and thousands separators;
// - an opening-balance type: the date is the day before the first period ever opened, locked; once
//   that period is closed the form opens with -1229 and without its data-entry keys;
// - before the save, the service's own check; an unbalanced voucher (the service compares the sums
//   rounded to the amount decimals) shows the difference as text;
// - deleting a posted voucher is refused with GL message 34 before anything is deleted;
// - copying ("Search" button): a picked voucher's header and lines become a new, unposted voucher
//   that saving numbers afresh.
//
// `TGL_JVR_DOCUMENT` edits the source-document details of one line.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "forms/de_form.h"
#include "forms/process_form.h"

namespace zyl {

class O_Grid;
class O_Grid_Lines;
class O_Column;
class O_Control;
class TC_GL_JVR;
class o_periods_basic;

inline constexpr T_Result GL_MSG_CURR_ACC_NOT_ALLOWED = 32;  // "A/c has currency is not allowed"
inline constexpr T_Result GL_MSG_DEL_POSTED_JVR = 34;       // "Can not delete posted JVR"
inline constexpr T_Result GL_MSG_VOID_JVR = 52;             // "Can Not Edit Void Journal Voucher"
inline constexpr T_Result NO_PERIODS_DEFINED = -1226;       // "No Periods Defined"
inline constexpr T_Result FIRST_OPEN_PERIOD_CLOSED = -1229; // "First Open Period is Closed"

// The difference text of an unbalanced voucher, in the language: the absolute difference as plain
// number text after the fixed wording.
std::string JV_Difference_Text(T_Language language, long double difference);

class TGL_JVR_DOCUMENT;

class TJVR_FORM : public O_DEForm {
 public:
  explicit TJVR_FORM(platform::Component* owner);
  ~TJVR_FORM() override;

  std::string F_Jvr_Type_Value;
  T_Logic F_Curr_Jvr = LOGIC_FALSE;
  T_Logic F_Open_Balance_JVR = LOGIC_FALSE;
  std::string F_Last_Entry_Date;

  O_Grid& Grid() const { return *f_grid; }
  O_Control* Ctrl(std::string_view id) const;
  O_Column* Col(std::string_view id) const;
  // The document sub-form of the lines, made on first use and freed with the form.
  TGL_JVR_DOCUMENT* Document_Form();

  // The start: the type from the form parameter, its caption, numbering and settings.
  void Start_Jvr();
  bool Periods_Ready() const { return f_periods_ready; }

  // --- entry helpers (what the keys do, for the program and its tests)
  // The next empty row (the grid keeps one empty row for entry); answers its number.
  int New_Line();
  // Loads the stored voucher of the form's type with that number; 0, -1225 when none.
  T_Result Load_Voucher(std::string_view number);
  // Total debit - total credit of the grid, rounded to the amount decimals.
  long double Difference() const;
  // Recomputes DIFFERENCE (not while an import fills the grid: it is shown once the import is over).
  void Show_Difference();
  // The copy road of the "Search" button once a voucher is picked: the form takes the stored
  // voucher's header and lines as a new voucher of this type (number, date, posted and void flags
  // initialised). -1225 when the voucher does not exist.
  T_Result Copy_Voucher(std::string_view number);
  // The "Search" button: opens TSEARCH_JVR over this type's vouchers; the pick is copied.
  void Borrow_BtnClick();
  // F5 in the voucher number: TSEARCH_JVR over this type's vouchers; the pick is loaded (after the
  // question about changed data, when the form holds changes).
  void Find_Voucher();
  void Fill_Descr_BtnClick();
  // The line's source document in the document sub-form, shown.
  void DOC_BTN_COLClick(int row);
  // The rights of the form's JV type: the user's on the type's menu item (form "JVR_FORM", parameter
  // "JVR_TYPE;" + type), none when the item grants him nothing, full for a super user; the keys
  // follow them. What a form opened from elsewhere (a report opening a voucher) calls. 0, else
  // PERM_NOT_FOUND (the type has no item) or the read's code, the form's rights unchanged.
  T_Result load_perm_from_menu();
  // The voucher's print: the stored voucher handed to the report output (the reporting subsystem's).
  void Print_Voucher();

  // CURR_DIFF_CHK: a currency-difference voucher (its lines move local amounts only). It is chosen
  // while the grid has no line; the voucher stores it in S_PARAM as IS_CURR_DIFF.
  bool Curr_Diff() const;
  void Curr_Diff(bool on);

  // --- the roads of the engine, handed to the voucher service
  T_Result Save_Form2Disk() override;
  // The voucher service checks what is required.
  T_Result Saved_Data_Empty() override;
  // A refused save answers the service's code, not the bare veto.
  T_Result Do_Before_Save() override;
  T_Result Valid_Id(O_CustomControl& control) override;
  T_Result Copy_Flds2Form(const O_Flds& record) override;
  T_Result Del_Master_Rec() override;
  void Clear_Form() override;
  T_Result Activate_Form() override;
  std::string Form_Name() const override;
  // The voucher saved, with the number the save drew.
  void Show_Saved_Notice() override;

  // The voucher the form holds, as the service sees it (made afresh by each call).
  std::unique_ptr<TC_GL_JVR> Form_Voucher();

 protected:
  void Set_Form_Defaults() override;
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  void Build_Grid();
  void Bind_Header();
  // DIFFERENCE from the grid as it stands.
  void Show_Difference_Now();
  void Set_Period_Control();
  void Start_Open_Balance();
  // A refusal found while the form starts: the start runs silent, so it is shown once the form is.
  void Start_Notice(T_Result code);
  void do_show() override;
  // The date proposed for new vouchers, moved into the last open period when it lies in none.
  void Propose_Open_Date(const o_periods_basic& periods);
  void valid_Cell_Ac(O_Column& col, int row, T_Logic& ok);
  void Currency_Mode(int row, const std::string& currency);
  // The relation condition (alias "A") on the dictionary's codes from what the form and the row hold:
  // every relation for a search, the mandatory ones for a validation. Empty when nothing limits.
  std::string Relation_Filter(std::string_view dict_id, int row, T_Logic mandatory_only);
  // Whether the mandatory relations of what the form and the row hold admit the code.
  bool Relation_Allows(std::string_view dict_id, int row, const std::string& code);
  void valid_ID_cell(O_Column& col, int row, T_Logic& ok);
  void Valid_Cell_CC(O_Column& col, int row, T_Logic& ok);
  void Valid_Cell_Prj(O_Column& col, int row, T_Logic& ok);
  // The cost centre and the activity: a required one (17, 18), a known one, not another JV type's
  // default (7, 8); its name shown in the header box.
  void Valid_Analysis_Cell(O_Column& col, int row, T_Logic& ok, bool cost_centre);
  void CC_COL_PreValid(O_Column& col, int row, T_Logic& ok);
  void PRJ_COL_PreValid(O_Column& col, int row, T_Logic& ok);
  // Whether the line's account takes a cost centre and an activity under GL_ANALYSIS_FOR_INCOME.
  bool Line_Takes_Analysis(int row);
  void PreValid_Debit(O_Column& col, int row, T_Logic& ok);
  void PreValid_Credit(O_Column& col, int row, T_Logic& ok);
  void Prevalid_Curr_Debit(O_Column& col, int row, T_Logic& ok);
  void Prevalid_Curr_Credit(O_Column& col, int row, T_Logic& ok);
  void Currency_Exist(O_Column& col, int row, T_Logic& ok);
  void CURR_COL_Valid(O_Column& col, int row, T_Logic& ok);
  void Valid_Curr_Rate_Col(O_Column& col, int row, T_Logic& ok);
  // The cell change of the local amounts: rounded, and no currency amount on a currency-difference
  // voucher.
  void DEBIT_COLCellChange(O_Column& col, int row);
  // A changed amount validated (the four amount columns): rounding, the document amount, then the
  // arithmetic between the local amount, the currency amount and the rate.
  void Amount_Valid(O_Column& col, int row, T_Logic& ok);
  void DESCRIPTION_Valid(O_Column& descr, int row);
  // An empty line description takes the voucher's.
  void Take_Header_Description(int row);
  // The line's account code; empty when none is given.
  std::string Line_Account(int row) const;
  void DEBIT_COL_Valid(int row);
  void CREDIT_COL_Valid(int row);
  void Valid_Curr_Debit_Col(int row);
  void Valid_Curr_Credit_Col(int row);
  void Local_Amount_Changed(int row, const char* local, const char* currency);
  void Curr_Amount_Changed(int row, const char* currency, const char* local, const char* other_local);
  bool Line_Has_Currency(int row) const;
  void Before_Save_JVR(T_Logic& ok);
  void Before_Delete_JVR(T_Logic& ok);
  void Set_Data_Keys(bool on);
  // The header boxes and the lines' cells only show (a posted or consolidated voucher), or take
  // typing again.
  void Voucher_Display_Only(bool on);
  void Set_Flag_Box(std::string_view id, bool on);
  bool Grid_Has_Lines() const;
  void Set_Curr_Diff_Box();
  bool Stored_Posted();

  O_Grid* f_grid = nullptr;
  std::unique_ptr<O_Grid_Lines> f_lines;
  platform::ComponentRef<TGL_JVR_DOCUMENT> f_doc;
  bool f_started = false;
  bool f_periods_ready = false;
  bool f_first_period_closed = false;  // an opening-balance type whose first period is closed
  T_Result f_start_notice = 0;         // kept by Start_Notice until the form shows
  std::string f_type_cc, f_type_prj;   // the type's default cost centre and activity
  bool f_keys_on = true;
  bool f_curr_diff_loaded = false;
  std::string f_name;  // "TJVR_" + type, or the plain name for a second instance
  std::string f_saved_no;
  // The accounts an import's lines name, each read and checked once per import: a file names a few
  // accounts over many lines, and reading one took most of a line's time.
  struct T_Import_Account;
  std::map<std::string, std::unique_ptr<T_Import_Account>, std::less<>> f_import_accounts;
};

// The source-document details of one line of a JV form (form id "JVR_DOCUMENT"): the document type
// (known, its name shown), number (one already used is pointed out), date, amount, description, the
// original document it applies to (which must exist; its amount is the box's hint) and a value date.
// Its process key (F2) writes them back into the line and hides the sub-form.
class TGL_JVR_DOCUMENT : public O_PForm {
 public:
  explicit TGL_JVR_DOCUMENT(platform::Component* owner);
  TJVR_FORM* Jvr_Form = nullptr;
  int Row = 0;
  // Fills the form from the grid row.
  void Fill_Doc_Form(int row);
  // Writes the form back into the row.
  void Save_Doc();
  void Clear_Doc();
  O_Control* Ctrl(std::string_view id) const;
  bool Box(std::string_view id) const;
  void Box(std::string_view id, bool on);
  // APPLY2DOC enables the original document, HAS_VALUE_DATE the value date (each cleared when off).
  void Set_Doc_Controls();
  // F5 in a document number box opens the search form the box names, over the documents of the
  // type beside it; the number picked lands in the box.
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;
  void Search_Doc_No(O_Control& box);
  // DOC_NAME shows the name of the type in DOC_TYPE_CTRL (empty without a type); false when the
  // type is unknown.
  bool Show_Doc_Name();
  // The focus to the first box (the document type), as the form opens for a line.
  void Focus_First_Box();

 private:
  // The amount of a document already on a voucher line (as a line's document, or as the original
  // one); none when no line carries it.
  std::optional<long double> Doc_Amount(const std::string& type, const std::string& no, bool original) const;
};

}  // namespace zyl
