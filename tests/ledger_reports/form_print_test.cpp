// A definition form's print and PDF buttons through the reporting service the program's start
// installs: the chart of accounts printed to the PDF-file printer (its text read back by
// pdftotext), a cancelled print dialog, and the form saved as a PDF of page pictures in both
// languages (checked by qpdf, rendered by pdftoppm).

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>

#include "../ledger/gl_form_fixture.h"
#include "forms/search_form.h"
#include "ledger/gl_ac_form.h"
#include "platform/ui/printer.h"
#include "reporting/reporting_module.h"
#include "../controls/test_output.h"
#include "../reporting/print_capture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

using test_print::Output_Of;
using test_print::Test_Print_Dialog;

class Form_Print_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Install_Search_Form_Services();
    // What the program's start runs for the reporting subsystem.
    ASSERT_EQ(Start_Reporting_Module(), 0);
    folder = zyl::testing::Test_Output_Folder() + "/form_print_" + (maria() ? "mariadb" : "sqlite");
    fs::create_directories(folder);
    printer = platform::Printer::to_pdf_file(folder + "/printed.pdf", 150);
    fs::remove(folder + "/printed.pdf");
    platform::Printer::set_current(printer.get());
    platform::Printer::set_dialog_provider(&dialog);
  }
  void TearDown() override {
    platform::Printer::set_dialog_provider(nullptr);
    platform::Printer::set_current(nullptr);
    Stop_Reporting_Module();
    Remove_Search_Form_Services();
    GL_Form_Test::TearDown();
  }
  // A summary account and its detail child "Cash box", the child shown in the form.
  TB_GL_AC* Chart_With_Cash_Box() {
    TB_GL_AC* f = Open<TB_GL_AC>("GL_AC_FORM");
    if (!f) return nullptr;
    Type(f, "GL_AC_ID", "1");
    Type(f, "ASHORT", "الأصول");
    Type(f, "LSHORT", "Assets");
    Save(f);
    Type(f, "GL_AC_ID", "1-01");
    Tick(f, "DETAILED");
    Type(f, "ASHORT", "الصندوق");
    Type(f, "LSHORT", "Cash box");
    Save(f);
    Type(f, "GL_AC_ID", "1-01");
    return f;
  }
  // The file named by the last "saved to : " message. In Arabic the path is isolated left to right
  // (U+2066 … U+2069), or the right-to-left line would show its leading "/" at its end.
  std::string Saved_File() const {
    const std::string arabic_lead = "تم الحفظ : \u2066", isolate_end = "\u2069";
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      if (it->rfind("saved to : ", 0) == 0) return it->substr(std::string("saved to : ").size());
      if (it->rfind(arabic_lead, 0) == 0 && it->size() > arabic_lead.size() + isolate_end.size() &&
          it->compare(it->size() - isolate_end.size(), isolate_end.size(), isolate_end) == 0)
        return it->substr(arabic_lead.size(), it->size() - arabic_lead.size() - isolate_end.size());
    }
    return {};
  }

  Test_Print_Dialog dialog;
  std::unique_ptr<platform::Printer> printer;
  std::string folder;
};

// The print button prints the form as it looks: the page header, each field's caption and value,
// the closing block; a cancelled print dialog prints nothing.
TEST_P(Form_Print_Test, ThePrintButtonPrintsTheCaptionsAndValuesOfTheForm) {
  TB_GL_AC* f = Chart_With_Cash_Box();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  shown.clear();
  f->Panel()->Button("SYS_BTN_PRINT")->click();
  EXPECT_EQ(dialog.shown, 1);
  ASSERT_TRUE(fs::exists(folder + "/printed.pdf")) << ::testing::PrintToString(shown);
  const std::string text = Output_Of("pdftotext -layout '" + folder + "/printed.pdf' -");
  EXPECT_THAT(text, HasSubstr(f->caption()));
  EXPECT_THAT(text, HasSubstr("Page No : 1"));
  EXPECT_THAT(text, HasSubstr(f->Ctrl("LSHORT")->Ctrl_Caption(T_Language::LATIN)));
  EXPECT_THAT(text, HasSubstr("Cash box"));
  EXPECT_THAT(text, HasSubstr("1-01-000-0000"));
  EXPECT_THAT(text, HasSubstr("Record Status : Saved"));
  EXPECT_THAT(text, HasSubstr("No. Of Printed Pages : 1"));
  // The toolbar's own buttons and edits are not the form's data.
  EXPECT_THAT(text, Not(HasSubstr("Search Text")));
  // A form without a stationery layout asks before it prints as it looks, naming the file it looked for.
  EXPECT_EQ(Other_Than_Saved(),
            std::vector<std::string>{"This form has no stationery layout (PrePrn/GL_AC_FORM.ini). Print the form as it "
                                     "looks on the screen?"});

  // Cancelled: nothing is printed.
  fs::remove(folder + "/printed.pdf");
  dialog.accept = false;
  f->Panel()->Button("SYS_BTN_PRINT")->click();
  EXPECT_EQ(dialog.shown, 2);
  EXPECT_FALSE(fs::exists(folder + "/printed.pdf"));
}

// A form that prints what it adds prints the record as stored: the print follows the commit, so
// the closing block says the record is saved, and a modified record is printed only where the form
// says so.
TEST_P(Form_Print_Test, APrintOnAddingSaysTheRecordIsSaved) {
  TB_GL_AC* f = Chart_With_Cash_Box();
  ASSERT_NE(f, nullptr);
  f->F_Prn_Add = LOGIC_TRUE;
  f->F_Prn_Mod = LOGIC_FALSE;
  f->Do_Clear_Form(f);
  Type(f, "GL_AC_ID", "1-02");
  Tick(f, "DETAILED");
  Type(f, "ASHORT", "البنك");
  Type(f, "LSHORT", "Bank");
  Save(f);
  EXPECT_EQ(dialog.shown, 1);
  ASSERT_TRUE(fs::exists(folder + "/printed.pdf")) << ::testing::PrintToString(shown);
  const std::string text = Output_Of("pdftotext -layout '" + folder + "/printed.pdf' -");
  EXPECT_THAT(text, HasSubstr("Bank"));
  EXPECT_THAT(text, HasSubstr("Record Status : Saved"));
  EXPECT_THAT(text, Not(HasSubstr("Not Saved")));

  // Changing a stored record prints nothing on this form.
  fs::remove(folder + "/printed.pdf");
  Type(f, "GL_AC_ID", "1-02");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  Type(f, "LSHORT", "Bank account");
  Save(f);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_FALSE(fs::exists(folder + "/printed.pdf"));
}

// The PDF button writes the form as a PDF of page pictures in the session's folder and, where no
// program opens it, says where it is; in Arabic too.
TEST_P(Form_Print_Test, ThePdfButtonWritesTheFormAsPagePictures) {
  TB_GL_AC* f = Chart_With_Cash_Box();
  ASSERT_NE(f, nullptr);
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    f->Language(language);
    shown.clear();
    f->Panel()->Button("SYS_BTN_PDF")->click();
    const std::string pdf = Saved_File();
    ASSERT_FALSE(pdf.empty()) << ::testing::PrintToString(shown);
    EXPECT_EQ(pdf.rfind(get_session_path(session_id()), 0), 0u) << pdf;
    EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()), 0) << pdf;
    EXPECT_THAT(Output_Of("pdfinfo '" + pdf + "'"), ContainsRegex("Pages: +1\n"));
    const std::string png = folder + "/account_form_" + (language == T_Language::ARABIC ? "arabic" : "latin");
    ASSERT_EQ(std::system(("pdftoppm -png -r 60 -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
    platform::Bitmap page;
    ASSERT_TRUE(page.load_from_file(png + ".png"));
    // The page is not blank: the header's rule crosses it.
    int dark = 0;
    for (int x = 0; x < page.width(); ++x)
      for (int y = 0; y < page.height() / 4; ++y)
        if ((page.argb(x, y) & 0xFF) < 128) ++dark;
    EXPECT_GT(dark, page.width() / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Print_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
