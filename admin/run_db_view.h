#pragma once

// The running-database view `TView_Run_DB_Form` (form id CTRLS_FORM, opened by "View DB Data" of the
// system configuration): the engine, the data folder and the program, and one row per connection
// (the system database, then each loaded company's data database). "Delete Concurrency Data" clears
// record-in-use locks: an administrator's, asked first, and only the rows of program instances that
// no longer run (a live instance's locks stay: removing them would let two users edit one record).

#include <string>
#include <string_view>
#include <vector>

#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class Label;
class PushButton;
}  // namespace platform

class O_Custom_Grid;

struct T_Run_DB_Row {
  std::string module_id{}, comp_id{}, server{}, database{}, driver{}, user{};
};
// The rows the view shows (never a password).
std::vector<T_Run_DB_Row> Run_DB_Rows(std::string_view session_id);
// The locks of instances that no longer run removed; ADMIN_ONLY for a caller who is no administrator.
T_Result Delete_Concurrency_Data(std::string_view session_id);

class TView_Run_DB_Form : public o_preForm {
 public:
  explicit TView_Run_DB_Form(platform::Component* owner);

  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  platform::Label* Label1() const { return f_label1; }
  platform::Label* Label2() const { return f_label2; }
  O_Custom_Grid* Grid() const { return f_grid; }
  platform::PushButton* Concurency_Btn() const { return f_clear; }
  // "Delete Concurrency Data": asked, then Delete_Concurrency_Data; its answer (0 when not asked on).
  T_Result Concurency_btnClick();

 private:
  platform::Label* f_label1 = nullptr;
  platform::Label* f_label2 = nullptr;
  O_Custom_Grid* f_grid = nullptr;
  platform::PushButton* f_clear = nullptr;
};

// Opens the view for the session, modally, in Latin.
void Show_Run_DB_View(std::string_view session_id, std::string_view module_id);

}  // namespace zyl
