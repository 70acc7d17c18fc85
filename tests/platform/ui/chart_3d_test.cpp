// The charts' 3D switch. 3D graphs are OpenGL windows: on the offscreen platform of the tests the
// chart stays flat and says so. On a real X server (an Xvfb this test starts, a second process of
// this program drawing on it through the xcb platform) bars, points and areas are drawn in 3D with
// the chart's values, a line and a pie stay flat, the switch off draws flat again, and the chart's
// picture (what printing uses) holds the 3D drawing. Skipped without Xvfb.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "../../controls/test_output.h"
#include "../../spawn_case.h"
#include "platform/ui/application.h"
#include "platform/ui/chart.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// What the 3D graph of kSeries is labelled with: the flat chart's categories, its value ticks as it
// writes them, the series' titles.
const ChartLabels3D kLabels = {{"P1", "P2", "P3", "P4"}, {"Current", "Previous"}, {"0.0", "10.0", "20.0", "30.0", "40.0"}};

void Expect_Labels(const ChartLabels3D& labels, const ChartLabels3D& expected) {
  EXPECT_EQ(labels.categories, expected.categories);
  EXPECT_EQ(labels.series, expected.series);
  EXPECT_EQ(labels.values, expected.values);
}

const std::vector<ChartSeries> kSeries = {
    {"Current", {{"P1", 10}, {"P2", 40}, {"P3", 25}, {"P4", 5}}},
    {"Previous", {{"P1", 20}, {"P2", 15}, {"P3", 30}, {"P4", 35}}},
};

std::vector<double> Values(const std::vector<ChartPoint>& points) {
  std::vector<double> out;
  for (const ChartPoint& p : points) out.push_back(p.value);
  return out;
}

// The share of a picture's pixels that are not white, over its middle half.
double Inked(const Bitmap& picture) {
  int inked = 0, all = 0;
  for (int y = picture.height() / 4; y < picture.height() * 3 / 4; y += 2)
    for (int x = picture.width() / 4; x < picture.width() * 3 / 4; x += 2, ++all)
      if (picture.pixel(x, y) != clWhite) ++inked;
  return all ? static_cast<double>(inked) / all : 0;
}

TEST(Chart_3D_Test, FlatWhereNoOpenGLWindowCanShow) {
  if (std::getenv("ZYL_CHART_3D_CHILD") != nullptr) GTEST_SKIP();
  Application::instance();
  if (Chart::three_d_available()) GTEST_SKIP() << "a window system with OpenGL: the case on the X server covers it";
  Form form(nullptr);
  auto* chart = new Chart(&form);
  chart->set_parent(&form);
  chart->set_series(kSeries);
  chart->set_kind(ChartKind::ckBar);
  chart->set_three_d(true);
  EXPECT_TRUE(chart->three_d());
  EXPECT_FALSE(chart->drawn_in_3d());
  EXPECT_TRUE(chart->drawn_points_3d(0).empty());
  EXPECT_EQ(Values(chart->drawn_points(1)), Values(kSeries[1].points));
  // The labels it would give the 3D graph are worked out all the same.
  Expect_Labels(chart->labels_3d(), kLabels);
  Expect_Labels(chart->drawn_labels_3d(), {});
}

// The second process's part, on the X server its parent started.
TEST(Chart_3D_Test, OnTheServer) {
  if (std::getenv("ZYL_CHART_3D_CHILD") == nullptr) GTEST_SKIP() << "run by BarsPointsAndAreasAreDrawnIn3D";
  Application::instance();
  ASSERT_TRUE(Chart::three_d_available()) << "no OpenGL on the X server";
  Form form(nullptr);
  form.set_client_size(640, 480);
  auto* chart = new Chart(&form);
  chart->set_parent(&form);
  chart->set_bounds(0, 0, 640, 480);
  chart->set_title({"Account Query In Period"});
  chart->set_series(kSeries);
  chart->set_kind(ChartKind::ckLine);
  chart->set_three_d(true);
  form.show();
  Application::instance().process_messages();
  EXPECT_FALSE(chart->drawn_in_3d()) << "a line stays flat";
  const std::string folder = zyl::testing::Process_Output_Folder("chart_3d");
  for (ChartKind kind : {ChartKind::ckBar, ChartKind::ckHorzBar, ChartKind::ckPoint, ChartKind::ckArea}) {
    SCOPED_TRACE(static_cast<int>(kind));
    chart->set_kind(kind);
    Application::instance().process_messages();
    ASSERT_TRUE(chart->drawn_in_3d());
    EXPECT_EQ(Values(chart->drawn_points_3d(0)), Values(kSeries[0].points));
    EXPECT_EQ(Values(chart->drawn_points_3d(1)), Values(kSeries[1].points));
    EXPECT_EQ(chart->drawn_points_3d(0).front().label, "P1");
    // The graph's axes are labelled as the flat chart's.
    Expect_Labels(chart->labels_3d(), kLabels);
    Expect_Labels(chart->drawn_labels_3d(), kLabels);
    Bitmap picture;
    ASSERT_TRUE(chart->render(picture));
    EXPECT_EQ(picture.width(), 640);
    // A scatter's few points and its grid ink some 4% of the middle; bars and surfaces far more.
    EXPECT_GT(Inked(picture), 0.03) << "the 3D graph drew nothing";
    EXPECT_TRUE(picture.save_to_file(folder + "/chart_3d_" + std::to_string(static_cast<int>(kind)) + ".png"));
  }
  // New values reach the 3D graph shown.
  std::vector<ChartSeries> changed = kSeries;
  changed[0].points[2].value = 99;
  chart->set_series(changed);
  EXPECT_EQ(chart->drawn_points_3d(0)[2].value, 99);
  chart->set_kind(ChartKind::ckPie);
  EXPECT_FALSE(chart->drawn_in_3d()) << "a pie stays flat";
  chart->set_kind(ChartKind::ckBar);
  EXPECT_TRUE(chart->drawn_in_3d());
  chart->set_three_d(false);
  EXPECT_FALSE(chart->drawn_in_3d());
  EXPECT_TRUE(chart->drawn_points_3d(0).empty());
  Bitmap flat;
  ASSERT_TRUE(chart->render(flat));
  EXPECT_GT(Inked(flat), 0.01);
}

TEST(Chart_3D_Test, BarsPointsAndAreasAreDrawnIn3D) {
  if (std::getenv("ZYL_CHART_3D_CHILD") != nullptr) GTEST_SKIP();
  if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb missing (scripts/install-deps.sh)";
  // The server picks a free display and writes its number to the file.
  const std::string folder = zyl::testing::Process_Output_Folder("chart_3d_server");
  const std::string number = folder + "/display";
  std::remove(number.c_str());
  std::string pid_text;
  if (FILE* p = popen(("Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3> '" + number +
                       "' > /dev/null 2>&1 & echo $!").c_str(), "r")) {
    char buf[64] = {};
    if (std::fgets(buf, sizeof buf, p)) pid_text = buf;
    pclose(p);
  }
  const pid_t server = static_cast<pid_t>(std::atoi(pid_text.c_str()));
  ASSERT_GT(server, 0);
  std::string display;
  for (int i = 0; i < 500 && display.empty(); ++i) {
    std::ifstream in(number);
    std::getline(in, display);
    if (display.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (display.empty()) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    FAIL() << "Xvfb gave no display";
  }
  // The system's OpenGL keeps memory to the end of the process: the leak checker is off in the
  // drawing process (this one keeps it).
  const pid_t child = zyl::test_support::Spawn_Test_Case(
      "Chart_3D_Test.OnTheServer",
      {"ZYL_CHART_3D_CHILD=1", "QT_QPA_PLATFORM=xcb", "DISPLAY=:" + display,
       "ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:detect_stack_use_after_return=0"});
  int status = -1;
  if (child > 0) waitpid(child, &status, 0);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  ASSERT_GT(child, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the case on the X server failed (its output above)";
}

}  // namespace
}  // namespace zyl::platform::ZYL_TEST_FILE
