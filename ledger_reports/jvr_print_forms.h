#pragma once

// Journal-voucher printing. One line layout serves every voucher print (`O_JVR_Print_Report`): each
// voucher opens with a heading line (its number, journal and date, kind, posting state, description
// and reference), then its lines over two print lines with the names of their codes, then its own
// debit, credit and currency sums; after the last voucher one grand-total line of everything printed.
// A report of this kind says only which vouchers it prints and how it reads their lines.
//
// The menu's two prints over it: `TQ_JVR_Trans` ("Q_JVR_TRANS", "Normal Vouchers Printing") fires
// `TR_JVR_TRANS` ("R_JVR_TRANS") over the vouchers of one JV type that are not void;
// `TQ_JVR_VOID` ("Q_JVR_VOID", "Void Vouchers Printing") fires `TR_JVR_VOID` ("R_JVR_VOID") over the
// void ones. The criteria (JV type, voucher numbers, reference numbers, dates, order, grouping by
// account, one voucher per page, posted / not posted) reach the report as `T_JVR_Print_Criteria`;
// every value is bound and the order and grouping are chosen from fixed lists, so no text typed on
// the form becomes SQL.
//
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "ledger_reports/balance_report_forms.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"

namespace zyl {

class O_Control;
class O_Query;
class o_rep_table;

// The window caption of the voucher prints.
inline constexpr const char* JVR_PRINT_ACAPTION = "طبـاعة اليـوميــات";
inline constexpr const char* JVR_PRINT_LCAPTION = "Journal Voucher Printing";

// A voucher as the print heads it.
struct T_JVR_Print_Voucher {
  std::string jvr_type, trans_no, date, aname, lname, ref_no;
  bool posted = false, is_void = false;
};

// A printed line of a voucher: its codes (the names are looked up when it prints) and its figures.
struct T_JVR_Print_Line {
  std::string gl_ac, acc_aname, acc_lname, cc, prj, id, curr, doc_type, doc_no, adescr, ldescr;
  long double debit = 0, credit = 0, cur_debit = 0, cur_credit = 0;
};

class O_JVR_Print_Report : public O_ROForm {
 public:
  o_rep_table* Data_Table() const { return f_table; }
  const std::vector<T_JVR_Print_Voucher>& Vouchers() const { return f_vouchers; }
  // The running totals of everything printed.
  long double Tot_Debit = 0, Tot_Credit = 0, Tot_Curr_Debit = 0, Tot_Curr_Credit = 0;

 protected:
  // `with_currency`: the lines show their currency and its name (the preview).
  O_JVR_Print_Report(platform::Component* owner, bool with_currency);
  // The vouchers to print, in order; the totals start from zero. Reading them failed: the error is
  // shown and nothing but the zero totals prints.
  void Start_Vouchers(T_Result read, std::vector<T_JVR_Print_Voucher> vouchers);
  // The lines of a voucher in print order.
  virtual T_Result Read_Lines(const T_JVR_Print_Voucher& voucher, std::vector<T_JVR_Print_Line>& lines) = 0;
  // The journal's name shown beside its type in each heading (empty: none).
  std::string F_JVR_AName, F_JVR_LName;
  // "1": every voucher starts a page.
  void Separate_Vouchers(bool on);

 private:
  bool Print_Voucher(int index);
  std::vector<T_JVR_Print_Voucher> f_vouchers;
  o_rep_table* f_table = nullptr;
  bool f_separate = false;
  T_Row_Feed f_feed;
  bool f_with_currency = false;
};

// What the criteria form asks for. The voucher numbers and dates bound where filled; the reference
// range likewise; `order_by` one of "TRANS_NO", "TRANS_DATE,TRANS_NO", "REF_NO,TRANS_DATE,TRANS_NO"
// (anything else orders by number).
struct T_JVR_Print_Criteria {
  std::string jvr_type, from_number, to_number, from_ref, to_ref, from_date, to_date, order_by;
  bool group_by_account = false;
  bool separate_pages = false;
  bool posted = false, non_posted = false;  // exactly one ticked narrows to it
  bool void_only = false;                   // the void vouchers instead of those not void
};

// The vouchers the criteria choose, in the chosen order.
T_Result Read_JVR_Print_Vouchers(std::string_view session_id, const T_JVR_Print_Criteria& criteria,
                                 std::vector<T_JVR_Print_Voucher>& vouchers);
// The printed line of the query's current row (the account's names under the given columns; the
// currency only when asked).
T_JVR_Print_Line JVR_Print_Line(O_Query& q, const char* acc_aname, const char* acc_lname, bool with_currency);
// A voucher's lines: one per line in line order, or one per account (amounts summed, the other codes
// the greatest of its lines) in the order of each account's first line.
T_Result Read_JVR_Print_Lines(std::string_view session_id, const T_JVR_Print_Voucher& voucher, bool group_by_account,
                              std::vector<T_JVR_Print_Line>& lines);

class TQ_JVR_Trans : public O_RQForm {
 public:
  explicit TQ_JVR_Trans(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
  T_JVR_Print_Criteria Criteria() const;
  // The JV type's numbering dictionary the voucher numbers follow (empty without a type).
  const std::string& Numbering_Dict() const { return f_numbering; }
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;

 protected:
  TQ_JVR_Trans(platform::Component* owner, bool void_only);
  void Set_Form_Defaults() override;

 private:
  void Set_Checks();
  bool f_void_only = false;
  std::string f_numbering;
};

// The same criteria over the void vouchers: the number and reference searches offer void ones only.
class TQ_JVR_VOID : public TQ_JVR_Trans {
 public:
  explicit TQ_JVR_VOID(platform::Component* owner);
};

class TR_JVR_TRANS : public O_JVR_Print_Report {
 public:
  explicit TR_JVR_TRANS(platform::Component* owner);
  const T_JVR_Print_Criteria& Criteria() const { return f_criteria; }

 protected:
  T_Result Read_Lines(const T_JVR_Print_Voucher& voucher, std::vector<T_JVR_Print_Line>& lines) override;

 private:
  using O_JVR_Print_Report::Start_Form;
  void Start_Form() override;
  T_JVR_Print_Criteria f_criteria;
};

class TR_JVR_VOID : public TR_JVR_TRANS {
 public:
  explicit TR_JVR_VOID(platform::Component* owner);
};

// Registers the four forms (the GL module's start runs it through the ledger reports' registration).
void Register_JVR_Print_Forms();

}  // namespace zyl
