// The stage-object factory: every object that a section places comes from one spawn line of
// its "[Enemy]" block, and the big background objects that section scripts make.
#include "stage/factory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bosses/kablo/kabloman.h"
#include "enemies/common_blocks.h"
#include "enemies/common_flyers.h"
#include "enemies/common_turrets.h"
#include "enemies/common_walkers.h"
#include "enemies/kablo/chelaro.h"
#include "engine/fatal.h"
#include "engine/game.h"
#include "engine/object.h"
#include "engine/parse.h"
#include "stage/hero.h"
#include "stage/item.h"
#include "stage/stage_scene.h"

namespace vqx {

namespace {

// What stands in the direction's place of a row.
enum : int {
  kDirLine = -1,   // the line's direction
  kDirNone = -2,   // no direction is passed
  kDirMount = -3,  // "cbLeft" 0, "cbUp" 1, "cbRight" 2 from field 3; another word creates nothing
  kDirMode = -4,   // "Normal" 0, "Rain" 1 from field 3; another word creates nothing
  // 0 to 3: that number, whatever field 3 says
};

using TMaker = void (*)(TGame& game, const TSpawnArgs& args);

// One key of the table. Extras lists the arguments after X, Y and the direction, in order:
//   iN     int field N            iN*16  int field N times 16 (tiles passed as pixels)
//   cK     the constant K         wN     word field N
//   fN=T   1 when field N is T    n>K / n=K  1 when the line has more than / exactly K fields
//   pts    three points by ParseCoord of fields 1 and 2, 3 and 4, 5 and 6
// Maker builds the object(s) and appends them; null while the class is not built yet.
struct TSpawnRow {
  std::string_view Key;
  std::string_view Class;
  char List;
  int Dir;
  int DY;
  std::string_view Extras;
  TMaker Maker;
};

template <class T>
void MakeItem(TGame& game, const TSpawnArgs& a) {
  game.AddEnemyAttack(new T(&game, a.X, a.Y, game.FVoltaro, static_cast<uint8_t>(a.Ints[0]), a.Ints[1]));
}

// An enemy of the usual constructor (Game, X, Y, Dir, Hero).
template <class T>
void MakeEnemy(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new T(&game, a.X, a.Y, static_cast<uint8_t>(a.Dir), game.FVoltaro));
}
// An enemy without a direction (Game, X, Y, Hero).
template <class T>
void MakeFixedEnemy(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new T(&game, a.X, a.Y, game.FVoltaro));
}

// The appearing-block trio: three points, phase and delay; no spawn point of its own.
void MakeBBlock(TGame& game, const TSpawnArgs& a) {
  const std::array<TPoint, 3> at = {{{a.Points[0], a.Points[1]}, {a.Points[2], a.Points[3]}, {a.Points[4], a.Points[5]}}};
  game.AddEnemy(new TBBlock(&game, at, a.Ints[0], a.Ints[1], game.FVoltaro));
}

// clang-format off
const TSpawnRow kSpawnTable[] = {
  // Items: X, Y, Hero, Kind, Slot.
  {"oneup",        "TOneUp",              'A', kDirNone,  0, "c1 i3", MakeItem<TOneUp>},
  {"hpsmall",      "THPSmall",            'A', kDirNone,  0, "c2 i3", MakeItem<THPSmall>},
  {"hpbig",        "THPBig",              'A', kDirNone,  0, "c2 i3", MakeItem<THPBig>},
  {"wpsmall",      "TWPSmall",            'A', kDirNone,  0, "c2 i3", MakeItem<TWPSmall>},
  {"wpbig",        "TWPBig",              'A', kDirNone,  0, "c2 i3", MakeItem<TWPBig>},
  {"lifpot",       "TLifpot",             'A', kDirNone,  0, "c1 i3", MakeItem<TLifpot>},
  {"ampot",        "TAmpot",              'A', kDirNone,  0, "c1 i3", MakeItem<TAmpot>},
  {"omnipot",      "TOmnipot",            'A', kDirNone,  0, "c1 i3", MakeItem<TOmnipot>},
  {"dplate",       "TDplate",             'A', kDirNone,  0, "c3 c0", MakeItem<TDplate>},
  {"aplate",       "TAplate",             'A', kDirNone,  0, "c3 c1", MakeItem<TAplate>},
  {"kplate",       "TKplate",             'A', kDirNone,  0, "c3 c2", MakeItem<TKplate>},
  {"oplate",       "TOplate",             'A', kDirNone,  0, "c3 c3", MakeItem<TOplate>},
  {"dj",           "TDJ",                 'A', kDirNone,  0, "c3 c5", MakeItem<TDJ>},
  {"exit",         "TExit",               'A', kDirNone,  0, "c3 c7", MakeItem<TExit>},
  {"eb",           "TEB",                 'A', kDirNone,  0, "c3 c8", MakeItem<TEB>},
  // Kablo.
  {"btank",        "TBTank",              'E', kDirLine,  0, "", MakeEnemy<TBTank>},
  {"cbomb",        "TCBomb",              'E', kDirMount, 0, "", MakeEnemy<TCBomb>},
  {"dcanon",       "TDCanon",             'E', kDirNone,  0, "", MakeFixedEnemy<TDCanon>},
  {"stribulo",     "TSTribulo",           'E', kDirLine,  0, "", MakeEnemy<TSTribulo>},
  {"tpropellern",  "TTPropellern",        'E', kDirLine,  0, "", MakeEnemy<TTPropellern>},
  {"cfn24",        "TCfn24",              'E', kDirLine,  0, "", MakeEnemy<TCfn24>},
  {"ondulo",       "TOndulo",             'E', kDirLine,  0, "", MakeEnemy<TOndulo>},
  {"capulo",       "TCapulo",             'E', kDirLine,  6, "", MakeEnemy<TCapulo>},
  {"chelaro",      "TChelaro",            'E', 1,         0, "", MakeEnemy<TChelaro>},
  {"bblock",       "TBBlock",             'E', kDirNone,  0, "pts i7 i8", MakeBBlock},
  {"bufoli",       "TBufoli",             'E', kDirLine,  0, "", MakeEnemy<TBufoli>},
  {"pforce",       "TPForce",             'E', kDirLine,  0, "", MakeEnemy<TPForce>},
  {"kabloman",     "TKabloMan",           'E', kDirLine,  0, "", MakeEnemy<TKabloMan>},
  // Nimbo.
  {"avinno",       "TAvinnoA",            'E', kDirLine,  0, "", nullptr},
  {"nubelo",       "TNubelo",             'E', kDirNone,  0, "f3=1", nullptr},
  {"teruteru",     "TTeruteru",           'E', kDirMode,  0, "", nullptr},
  {"kumo",         "TKumo",               'E', kDirNone,  0, "i3 i4 i5", nullptr},
  {"sinuro",       "TSinuro",             'E', kDirLine,  0, "", nullptr},
  {"hennobo",      "THennobo",            'E', kDirLine,  0, "", nullptr},
  {"gardo",        "TGardo",              'E', 0,         0, "", nullptr},
  {"nimboscarlo",  "TNimboScarlo",        'E', kDirLine,  0, "", nullptr},
  {"bohuu",        "TBohuu",              'E', kDirLine,  0, "", nullptr},
  {"nimboman",     "TNimboMan",           'E', kDirLine,  0, "", nullptr},
  {"nimboasiba",   "TNimboAsiba",         'E', kDirLine,  0, "", nullptr},
  {"biribiri",     "TBiriBiri",           'F', kDirLine,  0, "", nullptr},
  // Scrapo.
  {"elevator",     "TElevatorController", 'E', 0,         0, "i4", nullptr},
  {"capulo_run",   "TCapuloRun",          'E', kDirLine,  1, "", nullptr},
  {"hlava",        "THLava",              'E', kDirNone,  0, "i3", nullptr},
  {"vlava1",       "TVLava1",             'E', kDirNone,  0, "i3", nullptr},
  {"vlava2",       "TVLava2",             'E', kDirNone,  0, "i3", nullptr},
  {"capulo_heli",  "TCapuloHeli",         'E', kDirNone,  0, "i3", nullptr},
  {"lobbito",      "TLobbito",            'E', kDirLine,  0, "", nullptr},
  {"blatto-mo",    "TBlattomo",           'E', kDirLine,  0, "n>4", nullptr},
  {"blattoden",    "TBlattoden",          'E', kDirLine,  0, "", nullptr},  // then a TBlattomo X, Y, 1, Hero, 0
  {"scrapolava",   "TScrapoLava",         'E', 0,         0, "", nullptr},
  {"dynamo",       "TDynamo",             'E', kDirNone,  0, "", nullptr},
  {"lift_small",   "TLiftSmall",          'E', kDirNone,  0, "f3=true", nullptr},
  {"lift_big",     "TLiftBig",            'E', kDirNone,  0, "", nullptr},
  {"dcrasher",     "TDCrasher",           'E', kDirNone,  0, "", nullptr},
  {"chain",        "TChain",              'E', kDirNone,  0, "", nullptr},
  {"magnet",       "TMagnet",             'E', kDirLine,  0, "", nullptr},
  {"propelleride", "TPropelleride",       'E', kDirNone,  0, "i3", nullptr},  // X, Y, int, Hero
  {"propdustgen",  "TPropDustGen",        'E', kDirNone,  0, "", nullptr},    // Hero only
  {"css",          "TCameraSetterS",      'E', kDirNone,  0, "", nullptr},    // Hero only
  {"scrapoman",    "TScrapoMan",          'E', kDirLine,  0, "", nullptr},
  // Glacio.
  {"sirokuma",     "TSirokuma",           'E', kDirLine,  0, "n=5", nullptr},
  {"sattacker",    "TSAttacker",          'E', kDirLine,  0, "i4*16 i5*16", nullptr},
  {"csg2",         "TCameraSetterG2",     'E', kDirNone,  0, "", nullptr},    // Hero only
  {"meltice",      "TMeltIce",            'E', 0,         0, "i3*16", nullptr},
  {"iceasiba",     "TIceAsiba",           'A', 0,         0, "", nullptr},
  {"turarateku",   "TTuraraTeku",         'E', kDirLine,  0, "", nullptr},
  {"bombsleigh",   "TBombSleigh",         'E', kDirLine,  0, "", nullptr},
  {"glacioman",    "TGlacioMan",          'E', kDirLine,  0, "", nullptr},
  // Velox.
  {"truckgardo",   "TTruckGardo",         'E', kDirLine,  0, "n=5", nullptr},
  {"veloxtirono",  "TVeloxTirono",        'E', kDirLine,  0, "", nullptr},
  {"trisko",       "TTrisko",             'E', kDirLine,  0, "", nullptr},
  {"wheel",        "CreateWheelLoop",     'E', kDirNone,  0, "", nullptr},    // places eight TWheel itself
  {"twheel",       "TTWheel",             'E', kDirLine,  0, "", nullptr},
  {"signal",       "TNormalSignal",       'E', kDirLine,  0, "", nullptr},
  {"spsignal",     "TSpecialSignal",      'E', kDirLine,  0, "", nullptr},
  {"veloxscarlo",  "TVeloxScarlo",        'E', kDirLine,  0, "", nullptr},
  {"fireblock_w1", "TFireBlock",          'E', 0,         0, "i3 i4 i5 i6 i7 c1", nullptr},
  {"fireblock_w2", "TFireBlock",          'E', 1,         0, "i3 i4 i5 i6 i7 c1", nullptr},
  {"fireblock_g1", "TFireBlock",          'E', 0,         0, "i3 i4 i5 i6 i7 c0", nullptr},
  {"fireblock_g2", "TFireBlock",          'E', 1,         0, "i3 i4 i5 i6 i7 c0", nullptr},
  {"fireblock_g3", "TFireBlockW",         'E', 2,         0, "i3 i4 i5 i6 i7 c0", nullptr},
  {"fireblock_g4", "TFireBlockW",         'E', 3,         0, "i3 i4 i5 i6 i7 c0", nullptr},
  {"csv1",         "TCSV1",               'E', kDirNone,  0, "", nullptr},    // Hero only
  {"deathfire",    "TDeathFire",          'E', kDirLine,  0, "i4", nullptr},
  {"sisi_wheel1",  "TSisiWheel",          'E', kDirLine,  0, "", nullptr},
  {"sisitruck",    "TSisiTruck",          'E', kDirLine,  0, "", nullptr},
  {"veloxman",     "TVeloxMan",           'E', kDirLine,  0, "", nullptr},
  // Duskel.
  {"zankro",       "TZankro",             'E', kDirLine,  0, "", nullptr},
  {"zombiesetter", "TZombieSetter",       'E', kDirNone,  0, "", nullptr},    // Hero only
  {"zombie",       "TZombie",             'E', kDirNone,  0, "w3", nullptr},
  {"boomel",       "TBoomel",             'E', kDirLine,  0, "", nullptr},
  {"moon",         "TMoon",               'E', kDirNone,  0, "w3", nullptr},  // Hero, word
  {"noctilo",      "TNoctilo",            'E', kDirLine,  0, "", nullptr},
  {"press",        "TPress",              'E', kDirLine,  0, "", nullptr},
  {"van",          "TVan",                'E', kDirLine,  0, "", nullptr},
  {"scarlo",       "TScarlo",             'E', kDirLine,  0, "", nullptr},
  {"hunzel",       "THunzel",             'E', kDirLine,  0, "n>4", nullptr},
  {"candle",       "TCandle",             'E', 0,         0, "", nullptr},
  {"candlemaster", "TCandleMaster",       'E', 0,         0, "", nullptr},
  {"ev_duskel",    "TEvDuskel",           'E', 0,         0, "", nullptr},
  {"duskelkresh",  "TDuskelKresh",        'E', kDirLine,  0, "", nullptr},
  {"duskelman",    "TDuskelMan",          'E', kDirLine,  0, "", nullptr},
  // Hoppo.
  {"coil1",        "CreateCoilRow",       'E', kDirNone,  0, "w3 i4", nullptr},
  {"coil2",        "CreateCoilRow",       'E', kDirNone,  0, "w3 i4", nullptr},
  {"coiln",        "TCoiln",              'E', kDirLine,  0, "", nullptr},
  {"bobba_roo",    "TBobbaroo",           'E', kDirLine,  0, "w3", nullptr},
  {"byon_block",   "TByonBlock",          'E', kDirLine,  0, "", nullptr},
  {"pblock",       "TPBlock",             'E', kDirNone,  0, "w3 n>4", nullptr},
  {"hoppoman",     "THoppoMan",           'E', kDirLine,  0, "", nullptr},
  // Rendo.
  {"dorsaplax",    "TDorsaplax",          'E', kDirLine,  0, "", nullptr},
  {"maruta",       "TMaruta",             'E', kDirNone,  0, "i3", nullptr},
  {"saddlor",      "TSaddlor",            'E', kDirLine,  0, "", nullptr},
  {"king",         "TKing",               'E', kDirLine,  0, "", nullptr},
  {"tree",         "TTree",               'E', 0,         0, "i3 i4", nullptr},
  {"hive",         "THive",               'E', 0,         0, "", nullptr},
  {"ovulor",       "TOvulor",             'E', 0,         0, "", nullptr},
  {"jail",         "TJail",               'E', 0,         0, "", nullptr},
  {"rendoman",     "TRendoMan",           'E', kDirLine,  0, "", nullptr},
  // The fortress.
  {"kaiten",       "TKaiten",             'E', kDirNone,  0, "i3 i4", nullptr},  // X, Y, ints, Hero
  {"panel",        "TPanel",              'E', kDirNone,  0, "i3", nullptr},     // X, Y, int, Hero
  {"morbek1kresh", "TMorbek1Kresh",       'E', 1,         0, "", nullptr},
  {"brumoman",     "TBrumoman",           'E', 1,         0, "", nullptr},
  {"superkresh",   "TSuperKresh",         'E', 1,         0, "", nullptr},
  {"kame",         "TKame",               'E', 1,         0, "", nullptr},
  {"countjet",     "TCountJet",           'E', 0,         0, "", nullptr},
  {"hovra2",       "THovra2",             'E', 0,         0, "", nullptr},
  {"capsule",      "TCapsule",            'E', kDirNone,  0, "i3", nullptr},     // X, Y, int, Hero
  {"mmachine",     "TMMachine",           'E', kDirLine,  0, "", nullptr},
  {"mcapsule",     "TMCapsule",           'E', 0,         0, "", nullptr},
  {"tomko",        "TTomko",              'E', 0,         0, "", nullptr},
};
// clang-format on

const TSpawnRow* FindRow(std::string_view key) {
  for (const TSpawnRow& row : kSpawnTable)
    if (row.Key == key) return &row;
  return nullptr;
}

// ParseCoord without ending the program: false for a text that is not a coordinate.
bool TryParseCoord(std::string_view text, int& out) {
  int n = 0, m = 0;
  int64_t v = 0;
  size_t at = text.find('+');
  if (at != std::string_view::npos) {
    if (!TryStrToInt(text.substr(0, at), n) || !TryStrToInt(text.substr(at + 1), m)) return false;
    v = int64_t{n} * 16 + m;
  } else if ((at = text.find('-')) != std::string_view::npos) {
    if (!TryStrToInt(text.substr(0, at), n) || !TryStrToInt(text.substr(at + 1), m)) return false;
    v = int64_t{n} * 16 - m;
  } else {
    if (!TryStrToInt(text, n)) return false;
    v = int64_t{n} * 16;
  }
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

bool ParseSpawnLine(std::string_view line, TSpawnArgs& args, std::string& error) {
  args = TSpawnArgs{};
  const TCommaText f(line);
  const int count = f.Count();
  auto field = [&](int i, std::string& out) {
    if (i < count) {
      out = f[i];
      return true;
    }
    error = "field " + std::to_string(i) + " missing";
    return false;
  };
  auto intField = [&](int i, int& out) {
    std::string text;
    if (!field(i, text)) return false;
    if (TryStrToInt(text, out)) return true;
    error = "field " + std::to_string(i) + " '" + text + "' is not a number";
    return false;
  };
  auto coordField = [&](int i, int& out) {
    std::string text;
    if (!field(i, text)) return false;
    if (TryParseCoord(text, out)) return true;
    error = "field " + std::to_string(i) + " '" + text + "' is not a coordinate";
    return false;
  };

  // Every line has a key, X and Y; the direction comes from field 3 when there is one.
  std::string key;
  if (!field(0, key) || !coordField(1, args.X) || !coordField(2, args.Y)) return false;
  const uint8_t lineDir = count > 3 ? ParseDir(f[3]) : 1;
  const TSpawnRow* row = FindRow(key);
  if (!row) return true;  // an unknown key creates nothing

  args.List = row->List;
  args.Y += row->DY;
  std::string word;
  switch (row->Dir) {
    case kDirLine: args.Dir = lineDir; break;
    case kDirNone: args.Dir = -1; break;
    case kDirMount:
    case kDirMode: {
      if (!field(3, word)) return false;
      const char* const words[2][3] = {{"cbLeft", "cbUp", "cbRight"}, {"Normal", "Rain", nullptr}};
      const int set = row->Dir == kDirMount ? 0 : 1;
      args.Dir = -1;
      for (int i = 0; i < 3; ++i)
        if (words[set][i] && word == words[set][i]) args.Dir = i;
      if (args.Dir < 0) return true;  // another word creates nothing
      break;
    }
    default: args.Dir = row->Dir; break;
  }

  std::string_view extras = row->Extras;
  while (!extras.empty()) {
    const size_t space = extras.find(' ');
    const std::string_view tok = extras.substr(0, space);
    extras = space == std::string_view::npos ? std::string_view{} : extras.substr(space + 1);
    const int n = tok.size() > 1 && tok[1] >= '0' && tok[1] <= '9' ? tok[1] - '0' : 0;
    int v = 0;
    if (tok == "pts") {
      for (int i = 1; i <= 6; ++i) {
        if (!coordField(i, v)) return false;
        args.Points.push_back(v);
      }
    } else if (tok[0] == 'i') {
      if (!intField(n, v)) return false;
      args.Ints.push_back(tok.ends_with("*16") ? v * 16 : v);
    } else if (tok[0] == 'c') {
      args.Ints.push_back(n);
    } else if (tok[0] == 'w') {
      if (!field(n, args.Word)) return false;
    } else if (tok[0] == 'f') {
      args.Ints.push_back(n < count && f[n] == tok.substr(3) ? 1 : 0);
    } else if (tok.starts_with("n>")) {
      args.Ints.push_back(count > tok[2] - '0' ? 1 : 0);
    } else if (tok.starts_with("n=")) {
      args.Ints.push_back(count == tok[2] - '0' ? 1 : 0);
    }
  }
  args.Class = std::string(row->Class);
  return true;
}

void TGame::SpawnObject(std::string_view line) {
  TSpawnArgs args;
  std::string error;
  if (!ParseSpawnLine(line, args, error))
    FatalExit("ステージ「" + FStageKey + "」のシーン" + std::to_string(FSceneNo) + "の[Enemy]の行「" +
              std::string(line) + "」が読めません（" + error + "）");
  if (args.Class.empty()) return;
  const TSpawnRow* row = FindRow(TCommaText(line)[0]);
  if (row && row->Maker) row->Maker(*this, args);
}

std::unique_ptr<TRealObj> MakeSisiScroll(TGame& game) {
  // The velox lion-truck road (TSisiScroll) is made here once its class exists.
  (void)game;
  return nullptr;
}

std::unique_ptr<TRealObj> MakeKingBack(TGame& game, int x, int y, uint8_t dir) {
  // The rendo tyrant lizard in the background (TKingBack) is made here once its class exists.
  (void)game, (void)x, (void)y, (void)dir;
  return nullptr;
}

}  // namespace vqx
