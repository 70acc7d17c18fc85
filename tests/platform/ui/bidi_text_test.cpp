#include <string>

#include <gtest/gtest.h>

#include "platform/ui/bidi_text.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// "⁦" opens a left-to-right isolate and "⁩" closes it.
TEST(BidiText, NumbersAndLatinRunsOfARightToLeftLineAreIsolated) {
  struct Case {
    const char* given;
    const char* shown;
  };
  for (const Case c : {
           // The numbered message line: the minus stays before the number, the colon and the
           // question's punctuation stay with the Arabic text.
           Case{"رسالة رقم :-1003 هل أنت متأكد ؟ .", "رسالة رقم :⁦-1003⁩ هل أنت متأكد ؟ ."},
           Case{"رسالة رقم  :-1051 لا يمكن فتح ZYLINI.CFG الآن", "رسالة رقم  :⁦-1051⁩ لا يمكن فتح ⁦ZYLINI.CFG⁩ الآن"},
           // Latin words with blanks between them make one run; the blanks at its ends stay outside.
           Case{"الملف Data File (main) موجود", "الملف ⁦Data File (main)⁩ موجود"},
           Case{"المبلغ 1500.00 ريال", "المبلغ ⁦1500.00⁩ ريال"},
           // Nothing to isolate.
           Case{"قيد يومية", "قيد يومية"},
           Case{"", ""},
           // Arabic digits are right to left already.
           Case{"رقم ١٢٣", "رقم ١٢٣"},
       }) {
    EXPECT_EQ(isolate_left_to_right_runs(c.given), c.shown) << c.given;
  }
}

}  // namespace
}  // namespace zyl::platform
