#pragma once

// The report of the reporting tests: the accounts of a small ledger (five of them) listed by a query,
// a page header showing the account's name, a page footer, and the report form as a host giving the
// session, the module and a configuration.

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "../controls/test_output.h"
#include "../dictionary/voucher_fixture.h"
#include "database/records.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"
#include "reporting/output/report_config.h"

namespace zyl::test_reports {

using test_vouchers::kAccTable;

// The report form as the generator sees it.
class Test_Host : public O_Report_Host {
 public:
  std::string sid;
  TRep_Config* config = nullptr;
  std::function<void()> on_messages;
  std::map<std::string, T_Rep_Control_Value> controls;  // criteria controls by id
  bool cancel = false;
  std::string columns_id;
  std::string session_id() const override { return sid; }
  bool Get_Control(std::string_view id, T_Rep_Control_Value& value) const override {
    const auto found = controls.find(std::string(id));
    if (found == controls.end()) return false;
    value = found->second;
    return true;
  }
  bool Cancel_Requested() const override { return cancel; }
  std::string selected_columns_id() const override { return columns_id; }
  std::string Module_Id() const override { return "GL"; }
  std::string Form_Name() const override { return "R_ACCOUNTS"; }
  TRep_Config* Config() const override { return config; }
  void Process_Messages() override {
    if (on_messages) on_messages();
  }
};

// The text pdftotext reads from a PDF file.
inline std::string Pdf_Text(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0) return {};
  std::ifstream in(txt);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A page header showing the account's name from the query.
inline O_PageHeader* Add_Name_Header(O_CustomReport& report, O_Query& query) {
  auto* header = report.Add_Band<O_PageHeader>("PAGE_HEADER");
  header->F_ATop = 0;
  header->Height = 120;
  header->Query = &query;
  auto* name = header->Add_Item<O_Text_Item>("ACC_NAME");
  name->Fld_Name("ANAME");
  name->Caption.Assign("الاسم", "Name");
  name->Left = 20;
  name->Top = 70;
  name->Width = 300;
  name->Cap_Width = 80;
  return header;
}

class Report_Test : public test_vouchers::Voucher_Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    Declare_Rep_Config_Tables();
    Voucher_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const auto& [id, name] : std::vector<std::pair<const char*, const char*>>{
             {"10-001", "Cash box"}, {"10-002", "Bank"}, {"20-001", "Suppliers"}, {"30-001", "Capital"},
             {"40-001", "Sales"}}) {
      O_Flds record;
      record.Add_Text_Fld("ACC_ID", id);
      record.Add_Text_Fld("ANAME", name);
      ASSERT_EQ(Add_Rec(session_id(), "GL", kAccTable, record), 0);
    }
    host.sid = session_id();
    config = O_Abs_Class::create_session_class<TRep_Config>(nullptr, session_id(), "GL");
    host.config = config.get();
    report.Host = &host;
    report.Language(T_Language::LATIN);
    query.SQL = {"select A.ACC_ID as ACC_ID, A.ANAME as ANAME", "from &ZT_ACC_TBL A", "order by A.ACC_ID"};
    report.Query = &query;
    header = Add_Name_Header(report, query);
    name = static_cast<O_Text_Item*>(header->get_rep_item("ACC_NAME"));
    footer = report.Add_Band<O_PageFooter>("PAGE_FOOTER");
    auto* end = footer->Add_Item<O_Rep_Label_Item>("END_LABEL");
    end->Caption.Assign("نهاية", "End of account");
    end->Top = 10;
  }
  void TearDown() override {
    report.Host = nullptr;
    config.reset();
    Voucher_Test::TearDown();
  }

  // The window as it shows, saved as a PNG of the test output folder (name + engine).
  void Save_Png(platform::WinControl& f, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    EXPECT_TRUE(png.save_to_file(zyl::testing::Test_Output_Folder() + "/" + name + "_" +
                                 (maria() ? "mariadb" : "sqlite") + ".png"));
  }

  static std::vector<std::string> Latin_Texts(const O_Rep_Page& page) {
    std::vector<std::string> texts;
    for (int i = 0; i < page.Element_Count(); ++i) texts.push_back(page.Get_Element(i)->Latin_Value().AsText());
    return texts;
  }

  Test_Host host;
  std::unique_ptr<TRep_Config> config;
  O_Query query;
  O_Report report;
  O_PageHeader* header = nullptr;
  O_PageFooter* footer = nullptr;
  O_Text_Item* name = nullptr;
};

}  // namespace zyl::test_reports
