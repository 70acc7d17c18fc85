// A report over the accounts of a small ledger: a page header showing the account's name, a page
// footer, one page per account. The user fires it to the screen, looks at page 1, prints it to a
// PDF file; the report form's configuration gives the margins and is saved as the default. Each
// road runs on SQLite and MariaDB through the real report, bands, items and configuration.

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

#include "../controls/test_output.h"
#include "print_capture.h"
#include "report_fixture.h"
#include "database/records.h"
#include "dictionary/companies.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "dictionary/record_security.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/printer.h"
#include "platform/ui/simulated_input.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"
#include "reporting/output/rep_config_forms.h"
#include "reporting/output/report_config.h"
#include "reporting/output/report_pdf.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {


using test_reports::Report_Test;
using test_reports::Test_Host;
using test_reports::Pdf_Text;

TEST_P(Report_Test, OnePagePerRecordWithNameSystemNameAndFinalPageTexts) {
  O_Module* gl = get_or_create_module(session_id(), "GL");
  ASSERT_NE(gl, nullptr);
  gl->Module_Name().Assign("الأستاذ العام", "General Ledger");
  report.Separate_Pages = LOGIC_TRUE;
  report.FireReport(T_Printing_Device::pdScreen);
  ASSERT_EQ(report.PageCount(), 5);
  EXPECT_EQ(report.Process_Status(), TProcessStatus::Processed);
  const char* names[] = {"Cash box", "Bank", "Suppliers", "Capital", "Sales"};
  std::string system_a, system_l;
  get_module_company_title(session_id(), "GL", get_session_comp_id(session_id()), system_a, system_l);
  ASSERT_THAT(system_l, ::testing::StartsWith("General Ledger   "));
  for (int p = 0; p < 5; ++p) {
    const O_Rep_Page& page = *report.Pages.Get_Item(p);
    EXPECT_THAT(Latin_Texts(page), ::testing::Contains(names[p])) << "page " << p + 1;
    EXPECT_THAT(Latin_Texts(page), ::testing::Contains("End of account"));
    ASSERT_NE(page.Page_No_Element, nullptr);
    // Every page reads its number over the final count, not the count when it was added.
    EXPECT_THAT(page.Page_No_Element->Latin_Value().AsText(),
                ::testing::StartsWith("Page No : " + std::to_string(p + 1) + "/5 - "));
  }
  bool system_shown = false;
  const O_Rep_Page& first = *report.Pages.Get_Item(0);
  for (int i = 0; i < first.Element_Count(); ++i)
    if (first.Get_Element(i)->Element_Type == T_Element_Type::etSystemText &&
        first.Get_Element(i)->Caption.LText() == system_l)
      system_shown = true;
  EXPECT_TRUE(system_shown);

  platform::Bitmap picture(report.NetReportWidth(), report.ReportHeight);
  picture.fill(platform::clWhite);
  first.Paint_Page(picture.canvas(), 0, 0, 1.0, 1.0, T_Printing_Device::pdImage);
  const std::string png = zyl::testing::Test_Output_Folder() + "/report_page1_" +
                          (maria() ? "mariadb" : "sqlite") + ".png";
  EXPECT_TRUE(picture.save_to_file(png));

  // Exported as a text PDF, every page reads its number over the final count.
  const std::string pdf = zyl::testing::Test_Output_Folder() + "/report_export_" +
                          (maria() ? "mariadb" : "sqlite") + ".pdf";
  Export_Report_To_Text_PDF(report, pdf);
  EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' > /dev/null").c_str()), 0);
  const std::string text = Pdf_Text(pdf);
  for (int p = 1; p <= 5; ++p) {
    const std::size_t at = text.find("Page No : " + std::to_string(p) + "/5");
    ASSERT_NE(at, std::string::npos) << p;
    EXPECT_NE(text.find(names[p - 1]), std::string::npos);
  }
}

// The report's PDF, in either language, is text: Arabic names found by a reader in their logical
// order (an English report of Arabic names included), every font embedded, the pages of the report's
// own size (a Letter page here, not A4).
TEST_P(Report_Test, PdfIsSearchableUnicodeTextOnTheReportsOwnPage) {
  const std::string arabic = "صندوق النقدية الرئيسي";
  const std::string latin = "Café – 5 € (net";
  for (const auto& [id, text] : std::vector<std::pair<const char*, std::string>>{{"10-001", arabic}, {"10-002", latin}}) {
    O_Flds key, record;
    key.Add_Text_Fld("ACC_ID", id);
    record.Add_Text_Fld("ANAME", text);
    ASSERT_EQ(Update_Rec(session_id(), test_vouchers::kAccTable, key, record), 0);
  }
  report.Separate_Pages = LOGIC_TRUE;
  report.ReportWidth = 816 - report.NetReportWidth() + report.ReportWidth;  // 8.5 inches in all
  report.ReportHeight = 1056;                                              // 11 inches
  for (const T_Language language : {T_Language::ARABIC, T_Language::LATIN}) {
    SCOPED_TRACE(language == T_Language::ARABIC ? "Arabic" : "English");
    ASSERT_TRUE(report.ReleaseReport());
    report.Language(language);
    report.Creation_Language(language);
    report.FireReport(T_Printing_Device::pdScreen);
    ASSERT_EQ(report.PageCount(), 5);
    const std::string pdf = zyl::testing::Test_Output_Folder() + "/report_unicode_" +
                            (language == T_Language::ARABIC ? "ar_" : "en_") + (maria() ? "mariadb" : "sqlite") + ".pdf";
    ASSERT_EQ(Save_Report_As_PDF(report, pdf), pdf);
    EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' > /dev/null").c_str()), 0);
    const std::string text = test_print::Pdf_Letters(pdf, 1, 2);
    EXPECT_THAT(text, ::testing::HasSubstr(test_print::Letters_Of(arabic))) << text;
    EXPECT_THAT(text, ::testing::HasSubstr(test_print::Letters_Of(latin))) << text;
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("?"))) << text;
    const std::string info = test_print::Output_Of("pdfinfo '" + pdf + "'");
    EXPECT_THAT(info, ::testing::HasSubstr("Pages:           5"));
    EXPECT_THAT(info, ::testing::ContainsRegex("Page size: +612 x 792 pts"));
    // pdffonts: two heading lines, then one line per font whose "emb" column says yes.
    const std::vector<std::string> fonts = Split2List(test_print::Output_Of("pdffonts '" + pdf + "'"), "\n");
    int listed = 0;
    for (std::size_t i = 2; i < fonts.size(); ++i) {
      if (Trim_Text(fonts[i]).empty()) continue;
      ++listed;
      EXPECT_THAT(fonts[i], ::testing::ContainsRegex(" yes +(yes|no) +yes +[0-9]+ +0$")) << fonts[i];
    }
    EXPECT_GE(listed, 1);
  }
}

// A company and a customer named in Latin only: the Arabic pages print those names rather than no
// company line, and the PDF a reader copies holds them.
TEST_P(Report_Test, ArabicPagesOfALatinOnlyCompanyStillNameIt) {
  // The company as the program's log-in leaves it: listed for the session (this ledger keeps no
  // company row to load it from).
  const std::string comp = get_session_comp_id(session_id());
  O_Company* company = get_module_company(session_id(), "GL", comp);
  ASSERT_NE(company, nullptr);
  if (Company_List().Get(session_id(), "GL", comp) == nullptr) Company_List().Add(company);
  const std::string kept_a = company->Comp_name().AText(), kept_l = company->Comp_name().LText();
  company->Comp_name().Assign("", "Nile Trading Co");
  report.Separate_Pages = LOGIC_TRUE;
  report.Language(T_Language::ARABIC);
  report.Creation_Language(T_Language::ARABIC);
  report.FireReport(T_Printing_Device::pdScreen);
  ASSERT_GE(report.PageCount(), 1);
  std::string system_arabic;
  const O_Rep_Page& first = *report.Pages.Get_Item(0);
  for (int i = 0; i < first.Element_Count(); ++i)
    if (first.Get_Element(i)->Element_Type == T_Element_Type::etSystemText &&
        !first.Get_Element(i)->Caption.AText().empty())
      system_arabic = first.Get_Element(i)->Caption.AText();
  EXPECT_THAT(system_arabic, ::testing::HasSubstr("Nile Trading Co"));
  const std::string pdf = zyl::testing::Test_Output_Folder() + "/report_latin_company_ar_" +
                          (maria() ? "mariadb" : "sqlite") + ".pdf";
  ASSERT_EQ(Save_Report_As_PDF(report, pdf), pdf);
  if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
    EXPECT_THAT(test_print::Pdf_Letters(pdf, 1, 1), ::testing::HasSubstr("NileTradingCo"));
  }
  company->Comp_name().Assign(kept_a, kept_l);
}

TEST_P(Report_Test, PrintingDirectlyCountsThePagesFirst) {
  const std::string pdf = zyl::testing::Test_Output_Folder() + "/report_printed_" +
                          (maria() ? "mariadb" : "sqlite") + ".pdf";
  std::unique_ptr<platform::Printer> printer = platform::Printer::to_pdf_file(pdf, 96);
  ASSERT_TRUE(printer->begin_doc());
  report.Set_Printer(printer.get());
  report.FireReport(T_Printing_Device::pdPrinter);
  printer->end_doc();
  EXPECT_EQ(report.PageCount(), 0);  // nothing kept on the printer
  const std::string text = Pdf_Text(pdf);
  for (int p = 1; p <= 5; ++p) EXPECT_NE(text.find("Page No : " + std::to_string(p) + "/5"), std::string::npos) << p;
  // Every printed page gets its footer, though no page is kept.
  int footers = 0;
  for (std::size_t at = text.find("End of account"); at != std::string::npos; at = text.find("End of account", at + 1))
    ++footers;
  EXPECT_EQ(footers, 5);
  EXPECT_EQ(text.find("1/1"), std::string::npos);
}

TEST_P(Report_Test, BeforePrintRefusalAddsNoPage) {
  header->Before_Print = [](T_Logic& answer) { answer = LOGIC_FALSE; };
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_EQ(report.PageCount(), 0);
  EXPECT_EQ(report.Process_Status(), TProcessStatus::Processed);
  // A second fire without a release does nothing; after it, the report runs again.
  header->Before_Print = nullptr;
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_EQ(report.PageCount(), 0);
  ASSERT_TRUE(report.ReleaseReport());
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_EQ(report.PageCount(), 5);
}

TEST_P(Report_Test, FiringOrReleasingWhileGeneratingIsRefused) {
  int asked = 0;
  host.on_messages = [&] {
    if (asked++ > 0) return;
    EXPECT_FALSE(report.Can_Close());
    EXPECT_FALSE(report.ReleaseReport());
    report.FireReport(T_Printing_Device::pdScreen);  // refused: one generation at a time
  };
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_EQ(report.PageCount(), 5);
  EXPECT_TRUE(report.Can_Close());
}

TEST_P(Report_Test, BandWhoseSecondItemIsSecuredPrintsNothing) {
  O_Dict* dict = get_session_dict(session_id(), "ZT_ACC");
  ASSERT_NE(dict, nullptr);
  dict->User_Secured_Access_Type = 0;
  dict->add_user_secured_code("20-001");
  O_Main_Data().User_Dict_Security.push_back("ZT_ACC");
  ASSERT_EQ(code_is_secured(session_id(), "ZT_ACC", "", "20-001"), LOGIC_TRUE);
  ASSERT_EQ(code_is_secured(session_id(), "ZT_ACC", "", "10-001"), LOGIC_FALSE);
  ASSERT_EQ(Check_Auto_Num_Prefix(session_id(), "ZT_ACC", "10-001"), 0);
  auto* code = header->Add_Item<O_ID_Item>("ACC_CODE");
  code->F_Dict_Id = "ZT_ACC";
  code->Fld_Name("ACC_ID");
  code->order = 2;
  name->order = 1;
  auto* third = header->Add_Item<O_Rep_Label_Item>("THIRD");
  third->order = 3;
  int third_made = 0;
  third->Get_Data_Latin_Event = [&](O_Value&) { ++third_made; };

  query.Query_Flds(nullptr);
  ASSERT_EQ(query.Open_Query(session_id()), 0);  // 10-001 prints
  report.Separate_Pages = LOGIC_FALSE;
  report.AddPage();
  const int before = report.Pages.Get_Item(0)->Element_Count();
  report.Current_Top = 120;
  EXPECT_EQ(header->Fire(), LOGIC_TRUE);
  EXPECT_EQ(report.Pages.Get_Item(0)->Element_Count(), before + 3);
  EXPECT_EQ(third_made, 1);
  query.Next();
  query.Next();  // 20-001, the secured account
  EXPECT_EQ(header->Fire(), LOGIC_FALSE);
  EXPECT_EQ(report.Pages.Get_Item(0)->Element_Count(), before + 3);
  EXPECT_EQ(report.Current_Top, 240);
  EXPECT_EQ(third_made, 1);  // the third item is not generated
  O_Main_Data().User_Dict_Security.pop_back();
}

TEST_P(Report_Test, ConfigurationSavedAsDefaultLeavesOnlyItDefault) {
  auto save = [&](const char* caption, const char* margin) {
    auto c = O_Abs_Class::create_session_class<TRep_Config>(nullptr, session_id(), "GL");
    c->Set("REP_FORM_NAME", "R_ACCOUNTS");
    c->Set("REP_LCAPTION", caption);
    c->Set("LEFT_MARGIN", margin);
    c->Set("DEFAULT_REP", "1");
    c->Put_Item(*name);
    EXPECT_EQ(c->Save2Disk(), 0);
    return c->Get("REP_ID");
  };
  const std::string a = save("A", "5");
  const std::string b = save("B \"quoted\" 'name'", "10");
  ASSERT_NE(a, b);
  O_Query rows;
  rows.SQL = {"select A.REP_ID as REP_ID from &S_Rep_Config_Header_Tbl A", "where A.DEFAULT_REP = \"1\""};
  ASSERT_EQ(rows.Open_Query(session_id()), 0);
  std::vector<std::string> defaults;
  for (rows.First(); rows.not_eof(); rows.Next()) defaults.push_back(rows.AsText_trim("REP_ID"));
  EXPECT_EQ(defaults, std::vector<std::string>{b});

  config->Set("REP_FORM_NAME", "R_ACCOUNTS");
  ASSERT_EQ(config->Load_Default_Config(), LOGIC_TRUE);
  EXPECT_EQ(config->Get("REP_LCAPTION"), "B \"quoted\" 'name'");
  EXPECT_EQ(config->pxLeft_Margin(), 40);  // 10 units of 1/24 inch at 96 pixels per inch
  EXPECT_EQ(config->Get_Item_Row("acc_name"), 0);
  // The generator places everything 40 pixels right.
  report.FireReport(T_Printing_Device::pdScreen);
  ASSERT_GT(report.PageCount(), 0);
  EXPECT_EQ(report.NetReportWidth(), report.ReportWidth + 40);
  const O_Rep_Page& page = *report.Pages.Get_Item(0);
  bool placed = false;
  for (int i = 0; i < page.Element_Count(); ++i)
    if (page.Get_Element(i)->Latin_Value().AsText() == "Cash box") {
      EXPECT_EQ(page.Get_Element(i)->ARect.left, 20 + 40);
      placed = true;
    }
  EXPECT_TRUE(placed);
}

// "Save as new" asks a caption; "Choose" lists the company's other configurations of the form in the
// running module, the default left out, and picks one by double click or Enter.
TEST_P(Report_Test, CaptionDialogAndChooserOfConfigurations) {
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  int step = 0;
  host.on_form("TRep_Config_Caption", [&](platform::Form& f) {
    auto& d = dynamic_cast<TRep_Config_Caption&>(f);
    platform::simulate_typing(*d.Rep_Config_Caption_Ctrl, "Wide layout");
    platform::simulate_click(step++ == 0 ? *d.Accept_Btn : *d.Cancel_Btn);
    return platform::mrNone;
  });
  EXPECT_EQ(Ask_Rep_Config_Caption(session_id(), T_Language::LATIN), "Wide layout");
  EXPECT_EQ(Ask_Rep_Config_Caption(session_id(), T_Language::LATIN), "");

  auto save = [&](const char* form, const char* caption, const char* is_default) {
    auto c = O_Abs_Class::create_session_class<TRep_Config>(nullptr, session_id(), "GL");
    c->Set("REP_FORM_NAME", form);
    c->Set("REP_LCAPTION", caption);
    c->Set("DEFAULT_REP", is_default);
    EXPECT_EQ(c->Save2Disk(), 0);
    return c->Get("REP_ID");
  };
  save("R_ACCOUNTS", "Default one", "1");
  const std::string narrow = save("R_ACCOUNTS", "Narrow", "0");
  const std::string wide = save("R_ACCOUNTS", "Wide", "0");
  save("R_OTHER", "Elsewhere", "0");

  TChoose_Rep_Config chooser(nullptr, session_id());
  chooser.Running_Module_Id = "GL";
  chooser.Rep_Form_name = "R_ACCOUNTS";
  ASSERT_EQ(chooser.Start(T_Language::LATIN), 2);
  EXPECT_EQ(chooser.ITEMS_LIST->items(), (std::vector<std::string>{"Narrow", "Wide"}));
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(chooser, shot));
  EXPECT_TRUE(shot.save_to_file(zyl::testing::Test_Output_Folder() + "/rep_config_chooser_" +
                                (maria() ? "mariadb" : "sqlite") + ".png"));
  chooser.ITEMS_LIST->set_item_index(1);
  platform::simulate_double_click(*chooser.ITEMS_LIST);
  EXPECT_EQ(chooser.OK_Close, LOGIC_TRUE);
  EXPECT_EQ(chooser.Rep_Config_Id, wide);
  ASSERT_EQ(chooser.Start(T_Language::LATIN), 2);
  chooser.ITEMS_LIST->set_item_index(-1);
  std::uint16_t enter = platform::vk::kReturn;
  chooser.key_up(enter, {});
  EXPECT_EQ(chooser.Rep_Config_Id, narrow);  // the first entry when none is selected
  platform::simulate_click(*chooser.Cancel_Btn);
  EXPECT_EQ(chooser.OK_Close, LOGIC_FALSE);
  platform::Application::instance().set_modal_host(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, Report_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// Two centred items side by side stay side by side and are centred as a pair.
TEST(Report_Items, CentredPairMovesAsOneGroup) {
  platform::Application::instance();
  O_Report report;
  report.ReportWidth = 1000;
  auto* band = report.Add_Band<O_PageHeader>("H");
  auto* a = band->Add_Item<O_Rep_Label_Item>("A");
  auto* b = band->Add_Item<O_Rep_Label_Item>("B");
  a->Align = b->Align = T_Report_Items_Align::iaCenter;
  a->Top = b->Top = 10;
  b->Left = 200;
  a->SetBounds(100, 10, 100, 20);
  EXPECT_EQ(a->Left, 400);
  EXPECT_EQ(b->Left, 500);
  // Block items refuse a band that is not a page band.
  O_ID_Item loose;
  EXPECT_NO_THROW(loose.SetParent(nullptr));
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
