#pragma once

// The ledger's reports as a user takes them, on the seeded ledger and every engine: the program's
// application (offscreen) with a scripted modal host, the messages shown recorded, the reporting
// module, the data controls and the forms registered as the program's start registers them; the
// account activity's criteria form opened by its id, filled and fired, and the report's cells read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../ledger/seeded_ledger.h"
#include "../reporting/column_cells.h"
#include "../reporting/figures_whole.h"
#include "../reporting/report_road.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "database/records.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "ledger/gl_forms.h"
#include "ledger_reports/activity_forms.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "forms/toolbars.h"
#include "reporting/dict_columns.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/output/report_config.h"
#include "reporting/reporting_module.h"
#include "reporting/tables/rep_column.h"

namespace zyl::test_ledger {

class Ledger_Report_Road_Test : public testing::Report_Road<Seeded_Ledger_Test> {
 protected:
  // What the GL module's start registers.
  void Register_Forms() override {
    Register_GL_Forms();
    Register_Ledger_Report_Forms();
  }

  TQ_ACTIVITY& Open_Criteria(T_Language language) { return Open<TQ_ACTIVITY>("Q_ACTIVITY", language); }
  static void Type(TQ_ACTIVITY& q, const char* id, const std::string& text) {
    O_Control* c = q.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->AsText(text);
  }
  TR_Activity& Fire(TQ_ACTIVITY& q) {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<TR_Activity*>(q.ROForm());
    EXPECT_NE(ro, nullptr);
    return *ro;
  }
  // The cells of a column of a kind, in page and top order.
  static std::vector<const O_Element*> Cells(O_CustomReport& report, const O_Rep_Column* column,
                                             T_Element_Parent kind) {
    return testing::Column_Cells(report, column, kind);
  }
  static std::vector<long double> Numbers(O_CustomReport& r, const O_Rep_Column* c, T_Element_Parent kind) {
    std::vector<long double> n;
    for (const O_Element* e : Cells(r, c, kind)) n.push_back(e->Arabic_Value.AsNum());
    return n;
  }
  static std::vector<std::string> Texts(O_CustomReport& r, const O_Rep_Column* c, T_Element_Parent kind,
                                        bool second = true) {
    std::vector<std::string> t;
    for (const O_Element* e : Cells(r, c, kind)) t.push_back(second ? e->Latin_Value().AsText() : e->Arabic_Value.AsText());
    return t;
  }
  // A field of the dictionary offered as an extra report column (the grid alias "NO" is the general
  // one); the dictionary's loaded field sets are forgotten when the test ends.
  void Offer_Dict_Field(const std::string& dict_id, const std::string& grid_alias, const std::string& field,
                        const std::string& aname, const std::string& lname) {
    O_Flds row;
    for (const auto& [name, value] : std::vector<std::pair<const char*, std::string>>{
             {"DICT_ID", dict_id}, {"GRID_ALIAS", grid_alias}, {"AFLD_NAME", field}, {"LFLD_NAME", field},
             {"ANAME", aname}, {"LNAME", lname}, {"DATA_TYPE", "C"}, {"CTRL_MODE", ""}, {"S_APPROVED", "1"}})
      row.Add_Text_Fld(name, value);
    row.Add_Num_Fld("WIDTH", 80);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_TABLE_FIELDS_TBL", row), 0);
    offered_dicts_.push_back(dict_id);
  }
  // Add Columns on the criteria form: in the chooser the field whose Latin caption ends with
  // "-" + `lcaption` is moved to the selection and confirmed; the number of fields chosen.
  int Pick_Dict_Column(O_RQForm& q, const std::string& lcaption) {
    platform::Control* add = q.Panel()->Button("SYS_BTN_ADD_COLUMNS");
    if (add == nullptr || !add->visible()) return -1;
    int chosen = 0;
    host.on_form("*", [&](platform::Form& form) {
      auto* chooser = dynamic_cast<TO_Dict_Fields_Form*>(&form);
      if (chooser == nullptr) return platform::IDCANCEL;
      for (int i = 0; i < chooser->Obj_List()->Items_Count(); ++i)
        if (chooser->Obj_List()->Get_LItem(i).ends_with("-" + lcaption)) chooser->Obj_List()->Selected_Item(i);
      auto* sel = dynamic_cast<platform::Control*>(chooser->find_component("Sel_Btn"));
      if (sel == nullptr) return platform::IDCANCEL;
      platform::simulate_click(*sel);
      chosen = chooser->Selected_List()->Items_Count();
      chooser->Process();
      return platform::IDOK;
    });
    platform::simulate_click(*add);
    return chosen;
  }
  void TearDown() override {
    for (const std::string& id : offered_dicts_)
      if (O_Dict* dict = get_session_dict(session_id(), id)) dict->Dict_Fields_List.Clear();
    offered_dicts_.clear();
    testing::Report_Road<Seeded_Ledger_Test>::TearDown();
  }

  // The report to PDF, rendered to PNG pages kept in the test output folder when pdftoppm is there.
  std::string To_Pdf(O_CustomReport& report, const std::string& name) {
    const std::string base = zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite");
    const std::string pdf = Write_Report_PDF(report, base + ".pdf");
    EXPECT_FALSE(pdf.empty());
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    if (std::system("command -v pdftoppm > /dev/null 2>&1") == 0) {
      EXPECT_EQ(std::system(("pdftoppm -r 80 -png -f 1 -l 1 '" + pdf + "' '" + base + "'").c_str()), 0);
    }
    testing::Expect_Every_Cell_On_The_Page(report, name);
    testing::Expect_Every_Column_Title_Whole(report, name);
    testing::Expect_Every_Figure_Whole(report, pdf, name);
    return pdf;
  }

 private:
  std::vector<std::string> offered_dicts_;
};

}  // namespace zyl::test_ledger
