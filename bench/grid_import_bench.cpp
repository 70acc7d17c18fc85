// A 10,000-line CSV file imported into a voucher grid by its import definition (the file read,
// checked and split, each value put into its cell and validated) against filling the same rows
// directly: the same values, already split, set into the same cells of the same grid. Goal: the
// import within 3x of the direct fill. Sides take turns to go first; medians of the rounds.
//
//   grid_import_bench [rounds]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/message_box.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "grids/grid_import.h"
#include "time_interleaved.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace {

using namespace zyl;

constexpr int kLines = 10000;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  platform::Application::instance();
  Set_Message_Dialog([](T_Language, const std::string&, const std::string&, T_Msg_Dlg_Kind) { return LOGIC_TRUE; });
  auto form = std::make_unique<platform::Form>(nullptr);
  form->set_bounds(0, 0, 800, 600);
  auto* grid = new O_Custom_Grid(form.get());
  grid->set_name("LINES");
  grid->set_parent(form.get());
  grid->set_bounds(8, 8, 760, 500);
  grid->Language(T_Language::LATIN);
  O_Column* account = grid->Add_column("ACC_ID", T_Control_Type::IS_EDIT);
  O_Column* debit = grid->Add_column("DEBIT", T_Control_Type::IS_NUM_EDIT);
  O_Column* credit = grid->Add_column("CREDIT", T_Control_Type::IS_NUM_EDIT);
  O_Column* descr = grid->Add_column("DESCR", T_Control_Type::IS_TEXT_EDIT);
  for (O_Column* c : {debit, credit}) static_cast<O_Num_Column*>(c)->Decimals(2);
  grid->Adjust_Grid();

  const auto dir = std::filesystem::temp_directory_path() / ("zyl_grid_import_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string definition = (dir / "LINES.ini").string();
  const std::string file = (dir / "lines.csv").string();
  std::ofstream(definition) << "ACC_ID\nDEBIT\nCREDIT\nDESCR\n";
  std::vector<std::vector<std::string>> values;
  {
    std::ofstream out(file);
    for (int i = 1; i <= kLines; ++i) {
      values.push_back({std::to_string(100000 + i), std::to_string(i % 997) + ".25", "0", "Line " + std::to_string(i)});
      out << values.back()[0] << "," << values.back()[1] << "," << values.back()[2] << "," << values.back()[3] << "\n";
    }
  }
  const std::vector<O_Column*> columns{account, debit, credit, descr};
  int imported = 0;
  const auto ours = [&] { imported = Import_Csv_File(definition, file, *grid).Imported; };
  const auto direct = [&] {
    grid->Init_Data();
    for (const auto& line : values) {
      const int row = grid->Row_Count();
      grid->Add_Empty_Row();
      for (std::size_t v = 0; v < line.size(); ++v) columns[v]->Set_AsText(row, line[v]);
    }
  };
  std::vector<double> ours_ms, direct_ms;
  bench::Time_Interleaved(rounds, ours, direct, ours_ms, direct_ms);
  std::filesystem::remove_all(dir);
  if (imported != kLines) {
    std::fprintf(stderr, "grid_import_bench: %d of %d lines imported\n", imported, kLines);
    return 1;
  }
  const double a = Median(ours_ms), b = Median(direct_ms);
  std::printf("CSV import of %d lines: %.1f ms; the same rows filled directly: %.1f ms; ratio %.2fx (goal 3x)\n",
              kLines, a, b, a / b);
  return 0;
}
