// The stage-object factory: the key table, the reading of a spawn line by it, the binding
// of the groups' makers to its keys, and the objects that stage code makes by class name.
#include "stage/factory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/fatal.h"
#include "engine/game.h"
#include "engine/object.h"
#include "engine/parse.h"
#include "stage/stage_scene.h"

namespace vqx {

namespace {

// clang-format off
constexpr TSpawnRow kSpawnTable[] = {
  // Items: X, Y, Hero, Kind, Slot.
  {"oneup",        "TOneUp",              'A', kDirNone,  0, "c1 i3"},
  {"hpsmall",      "THPSmall",            'A', kDirNone,  0, "c2 i3"},
  {"hpbig",        "THPBig",              'A', kDirNone,  0, "c2 i3"},
  {"wpsmall",      "TWPSmall",            'A', kDirNone,  0, "c2 i3"},
  {"wpbig",        "TWPBig",              'A', kDirNone,  0, "c2 i3"},
  {"lifpot",       "TLifpot",             'A', kDirNone,  0, "c1 i3"},
  {"ampot",        "TAmpot",              'A', kDirNone,  0, "c1 i3"},
  {"omnipot",      "TOmnipot",            'A', kDirNone,  0, "c1 i3"},
  {"dplate",       "TDplate",             'A', kDirNone,  0, "c3 c0"},
  {"aplate",       "TAplate",             'A', kDirNone,  0, "c3 c1"},
  {"kplate",       "TKplate",             'A', kDirNone,  0, "c3 c2"},
  {"oplate",       "TOplate",             'A', kDirNone,  0, "c3 c3"},
  {"dj",           "TDJ",                 'A', kDirNone,  0, "c3 c5"},
  {"exit",         "TExit",               'A', kDirNone,  0, "c3 c7"},
  {"eb",           "TEB",                 'A', kDirNone,  0, "c3 c8"},
  // Kablo.
  {"btank",        "TBTank",              'E', kDirLine,  0, ""},
  {"cbomb",        "TCBomb",              'E', kDirMount, 0, ""},
  {"dcanon",       "TDCanon",             'E', kDirNone,  0, ""},
  {"stribulo",     "TSTribulo",           'E', kDirLine,  0, ""},
  {"tpropellern",  "TTPropellern",        'E', kDirLine,  0, ""},
  {"cfn24",        "TCfn24",              'E', kDirLine,  0, ""},
  {"ondulo",       "TOndulo",             'E', kDirLine,  0, ""},
  {"capulo",       "TCapulo",             'E', kDirLine,  6, ""},
  {"chelaro",      "TChelaro",            'E', 1,         0, ""},
  {"bblock",       "TBBlock",             'E', kDirNone,  0, "pts i7 i8"},
  {"bufoli",       "TBufoli",             'E', kDirLine,  0, ""},
  {"pforce",       "TPForce",             'E', kDirLine,  0, ""},
  {"kabloman",     "TKabloMan",           'E', kDirLine,  0, ""},
  // Nimbo.
  {"avinno",       "TAvinnoA",            'E', kDirLine,  0, ""},
  {"nubelo",       "TNubelo",             'E', kDirNone,  0, "f3=1"},
  {"teruteru",     "TTeruteru",           'E', kDirMode,  0, ""},
  {"kumo",         "TKumo",               'E', kDirNone,  0, "i3 i4 i5"},
  {"sinuro",       "TSinuro",             'E', kDirLine,  0, ""},
  {"hennobo",      "THennobo",            'E', kDirLine,  0, ""},
  {"gardo",        "TGardo",              'E', 0,         0, ""},
  {"nimboscarlo",  "TNimboScarlo",        'E', kDirLine,  0, ""},
  {"bohuu",        "TBohuu",              'E', kDirLine,  0, ""},
  {"nimboman",     "TNimboMan",           'E', kDirLine,  0, ""},
  {"nimboasiba",   "TNimboAsiba",         'E', kDirLine,  0, ""},
  {"biribiri",     "TBiriBiri",           'F', kDirLine,  0, ""},
  // Scrapo.
  {"elevator",     "TElevatorController", 'E', 0,         0, "i4"},
  {"capulo_run",   "TCapuloRun",          'E', kDirLine,  1, ""},
  {"hlava",        "THLava",              'E', kDirNone,  0, "i3"},
  {"vlava1",       "TVLava1",             'E', kDirNone,  0, "i3"},
  {"vlava2",       "TVLava2",             'E', kDirNone,  0, "i3"},
  {"capulo_heli",  "TCapuloHeli",         'E', kDirNone,  0, "i3"},
  {"lobbito",      "TLobbito",            'E', kDirLine,  0, ""},
  {"blatto-mo",    "TBlattomo",           'E', kDirLine,  0, "n>4"},
  {"blattoden",    "TBlattoden",          'E', kDirLine,  0, ""},  // then a TBlattomo X, Y, 1, Hero, 0
  {"scrapolava",   "TScrapoLava",         'E', 0,         0, ""},
  {"dynamo",       "TDynamo",             'E', kDirNone,  0, ""},
  {"lift_small",   "TLiftSmall",          'E', kDirNone,  0, "f3=true"},
  {"lift_big",     "TLiftBig",            'E', kDirNone,  0, ""},
  {"dcrasher",     "TDCrasher",           'E', kDirNone,  0, ""},
  {"chain",        "TChain",              'E', kDirNone,  0, ""},
  {"magnet",       "TMagnet",             'E', kDirLine,  0, ""},
  {"propelleride", "TPropelleride",       'E', kDirNone,  0, "i3"},  // X, Y, int, Hero
  {"propdustgen",  "TPropDustGen",        'E', kDirNone,  0, ""},    // Hero only
  {"css",          "TCameraSetterS",      'E', kDirNone,  0, ""},    // Hero only
  {"scrapoman",    "TScrapoMan",          'E', kDirLine,  0, ""},
  // Glacio.
  {"sirokuma",     "TSirokuma",           'E', kDirLine,  0, "n=5"},
  {"sattacker",    "TSAttacker",          'E', kDirLine,  0, "i4*16 i5*16"},
  {"csg2",         "TCameraSetterG2",     'E', kDirNone,  0, ""},    // Hero only
  {"meltice",      "TMeltIce",            'E', 0,         0, "i3*16"},
  {"iceasiba",     "TIceAsiba",           'A', 0,         0, ""},
  {"turarateku",   "TTuraraTeku",         'E', kDirLine,  0, ""},
  {"bombsleigh",   "TBombSleigh",         'E', kDirLine,  0, ""},
  {"glacioman",    "TGlacioMan",          'E', kDirLine,  0, ""},
  // Velox.
  {"truckgardo",   "TTruckGardo",         'E', kDirLine,  0, "n=5"},
  {"veloxtirono",  "TVeloxTirono",        'E', kDirLine,  0, ""},
  {"trisko",       "TTrisko",             'E', kDirLine,  0, ""},
  {"wheel",        "CreateWheelLoop",     'E', kDirNone,  0, ""},    // places eight TWheel itself
  {"twheel",       "TTWheel",             'E', kDirLine,  0, ""},
  {"signal",       "TNormalSignal",       'E', kDirLine,  0, ""},
  {"spsignal",     "TSpecialSignal",      'E', kDirLine,  0, ""},
  {"veloxscarlo",  "TVeloxScarlo",        'E', kDirLine,  0, ""},
  {"fireblock_w1", "TFireBlock",          'E', 0,         0, "i3 i4 i5 i6 i7 c1"},
  {"fireblock_w2", "TFireBlock",          'E', 1,         0, "i3 i4 i5 i6 i7 c1"},
  {"fireblock_g1", "TFireBlock",          'E', 0,         0, "i3 i4 i5 i6 i7 c0"},
  {"fireblock_g2", "TFireBlock",          'E', 1,         0, "i3 i4 i5 i6 i7 c0"},
  {"fireblock_g3", "TFireBlockW",         'E', 2,         0, "i3 i4 i5 i6 i7 c0"},
  {"fireblock_g4", "TFireBlockW",         'E', 3,         0, "i3 i4 i5 i6 i7 c0"},
  {"csv1",         "TCSV1",               'E', kDirNone,  0, ""},    // Hero only
  {"deathfire",    "TDeathFire",          'E', kDirLine,  0, "i4"},
  {"sisi_wheel1",  "TSisiWheel",          'E', kDirLine,  0, ""},
  {"sisitruck",    "TSisiTruck",          'E', kDirLine,  0, ""},
  {"veloxman",     "TVeloxMan",           'E', kDirLine,  0, ""},
  // Duskel.
  {"zankro",       "TZankro",             'E', kDirLine,  0, ""},
  {"zombiesetter", "TZombieSetter",       'E', kDirNone,  0, ""},    // Hero only
  {"zombie",       "TZombie",             'E', kDirNone,  0, "w3"},
  {"boomel",       "TBoomel",             'E', kDirLine,  0, ""},
  {"moon",         "TMoon",               'E', kDirNone,  0, "w3"},  // Hero, word
  {"noctilo",      "TNoctilo",            'E', kDirLine,  0, ""},
  {"press",        "TPress",              'E', kDirLine,  0, ""},
  {"van",          "TVan",                'E', kDirLine,  0, ""},
  {"scarlo",       "TScarlo",             'E', kDirLine,  0, ""},
  {"hunzel",       "THunzel",             'E', kDirLine,  0, "n>4"},
  {"candle",       "TCandle",             'E', 0,         0, ""},
  {"candlemaster", "TCandleMaster",       'E', 0,         0, ""},
  {"ev_duskel",    "TEvDuskel",           'E', 0,         0, ""},
  {"duskelkresh",  "TDuskelKresh",        'E', kDirLine,  0, ""},
  {"duskelman",    "TDuskelMan",          'E', kDirLine,  0, ""},
  // Hoppo.
  {"coil1",        "CreateCoilRow",       'E', kDirNone,  0, "w3 i4"},
  {"coil2",        "CreateCoilRow",       'E', kDirNone,  0, "w3 i4"},
  {"coiln",        "TCoiln",              'E', kDirLine,  0, ""},
  {"bobba_roo",    "TBobbaroo",           'E', kDirLine,  0, "w3"},
  {"byon_block",   "TByonBlock",          'E', kDirLine,  0, ""},
  {"pblock",       "TPBlock",             'E', kDirNone,  0, "w3 n>4"},
  {"hoppoman",     "THoppoMan",           'E', kDirLine,  0, ""},
  // Rendo.
  {"dorsaplax",    "TDorsaplax",          'E', kDirLine,  0, ""},
  {"maruta",       "TMaruta",             'E', kDirNone,  0, "i3"},
  {"saddlor",      "TSaddlor",            'E', kDirLine,  0, ""},
  {"king",         "TKing",               'E', kDirLine,  0, ""},
  {"tree",         "TTree",               'E', 0,         0, "i3 i4"},
  {"hive",         "THive",               'E', 0,         0, ""},
  {"ovulor",       "TOvulor",             'E', 0,         0, ""},
  {"jail",         "TJail",               'E', 0,         0, ""},
  {"rendoman",     "TRendoMan",           'E', kDirLine,  0, ""},
  // The fortress.
  {"kaiten",       "TKaiten",             'E', kDirNone,  0, "i3 i4"},  // X, Y, ints, Hero
  {"panel",        "TPanel",              'E', kDirNone,  0, "i3"},     // X, Y, int, Hero
  {"morbek1kresh", "TMorbek1Kresh",       'E', 1,         0, ""},
  {"brumoman",     "TBrumoman",           'E', 1,         0, ""},
  {"superkresh",   "TSuperKresh",         'E', 1,         0, ""},
  {"kame",         "TKame",               'E', 1,         0, ""},
  {"countjet",     "TCountJet",           'E', 0,         0, ""},
  {"hovra2",       "THovra2",             'E', 0,         0, ""},
  {"capsule",      "TCapsule",            'E', kDirNone,  0, "i3"},     // X, Y, int, Hero
  {"mmachine",     "TMMachine",           'E', kDirLine,  0, ""},
  {"mcapsule",     "TMCapsule",           'E', 0,         0, ""},
  {"tomko",        "TTomko",              'E', 0,         0, ""},
};
// clang-format on

const TSpawnRow* FindRow(std::string_view key) {
  // Searches in table order and answers the first exact match. Bind refuses a table with a
  // repeated key, so the order of rows does not decide which one is found.
  for (const TSpawnRow& row : kSpawnTable)
    if (row.Key == key) return &row;
  return nullptr;
}

// One argument token of a row's Extras.
struct TArgToken {
  // The tokens are iN (number), cN (constant), wN (word), fN=T (field equals text), n>N and n=N
  // (field count) and pts (coordinates). Each adds to the arguments in the order it stands in the
  // row, so reordering tokens changes what the makers read.
  enum TKind { kInt, kConst, kWord, kFieldIs, kCountAbove, kCountIs, kPoints } Kind = kInt;
  int N = 0;             // the field, the constant or the count
  bool Times16 = false;  // "iN*16"
  std::string_view Text;  // "fN=T": T
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A token of the table's argument language; false for anything it does not understand.
bool ReadArgToken(std::string_view tok, TArgToken& out) {
  // Clears what an earlier token left, so Times16 and Text hold only for the token being read.
  out = TArgToken{};
  // Must come before the digit test, which would refuse this token for its second letter.
  if (tok == "pts") {
    out.Kind = TArgToken::kPoints;
    return true;
  }
  if (tok.size() < 2 || !IsDigit(tok[1])) {
    // The count tokens have their digit in third place: "n>4" gives kCountAbove with N 4, and
    // "n=5" gives kCountIs with N 5.
    if (tok.size() == 3 && tok[0] == 'n' && (tok[1] == '>' || tok[1] == '=') && IsDigit(tok[2])) {
      out.Kind = tok[1] == '>' ? TArgToken::kCountAbove : TArgToken::kCountIs;
      out.N = tok[2] - '0';
      return true;
    }
    return false;
  }
  // N is a single digit, so a row can name fields 0 to 9 only. In "i12" the 2 is left in rest and
  // the token is refused.
  out.N = tok[1] - '0';
  const std::string_view rest = tok.substr(2);
  switch (tok[0]) {
    case 'i':
      out.Kind = TArgToken::kInt;
      // "i4*16" leaves "*16" in rest and sets the flag. Another ending leaves it clear and the
      // token is refused.
      out.Times16 = rest == "*16";
      return rest.empty() || out.Times16;
    case 'c': out.Kind = TArgToken::kConst; return rest.empty();
    case 'w': out.Kind = TArgToken::kWord; return rest.empty();
    case 'f':
      out.Kind = TArgToken::kFieldIs;
      // For "f3=true" rest is "=true" and Text becomes "true". The test for empty keeps substr
      // from starting past the end, which would throw.
      out.Text = rest.substr(rest.empty() ? 0 : 1);
      // At least one character must follow the equals sign, so "f3=" is refused.
      return rest.size() > 1 && rest[0] == '=';
    default: return false;
  }
}

// Calls f for each space-separated token of a row's Extras.
template <class F>
void ForEachToken(std::string_view extras, F&& f) {
  // Splits at single spaces. Two spaces in a row give f an empty token, which ReadArgToken
  // refuses, so such a row shows up as a fault in RowFault.
  while (!extras.empty()) {
    const size_t space = extras.find(' ');
    f(extras.substr(0, space));
    if (space == std::string_view::npos) break;
    extras = extras.substr(space + 1);
    if (extras.empty()) f(std::string_view{});  // a trailing space leaves an empty token
  }
}

// ParseCoord without ending the program: false for a text that is not a coordinate.
bool TryParseCoord(std::string_view text, int& out) {
  int n = 0, m = 0;
  int64_t v = 0;
  // A coordinate counts 16-pixel cells with an optional pixel offset: "5" is 80, "3+8" is 56 and
  // "3-8" is 40. The plus sign is looked for first, so a text with both signs is split at the
  // plus.
  size_t at = text.find('+');
  if (at != std::string_view::npos) {
    if (!TryStrToInt(text.substr(0, at), n) || !TryStrToInt(text.substr(at + 1), m)) return false;
    // Worked out in 64 bits because n times 16 can exceed an int.
    v = int64_t{n} * 16 + m;
  } else if ((at = text.find('-')) != std::string_view::npos) {
    if (!TryStrToInt(text.substr(0, at), n) || !TryStrToInt(text.substr(at + 1), m)) return false;
    v = int64_t{n} * 16 - m;
  } else {
    if (!TryStrToInt(text, n)) return false;
    v = int64_t{n} * 16;
  }
  // Must stand before the cast, which would otherwise cut a large value down to a wrong but
  // plausible coordinate. out is left unchanged on failure.
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// A fault of a table row: its list, its direction or one of its tokens; empty when sound.
std::string RowFault(const TSpawnRow& row) {
  // Only the first fault found is answered. Bind calls this for each row before it looks at any
  // maker.
  const std::string name = "spawn table row \"" + std::string(row.Key) + "\"";
  if (row.Key.empty()) return "spawn table row without a key (class " + std::string(row.Class) + ")";
  if (row.Class.empty()) return name + " names no class";
  if (row.List != 'E' && row.List != 'A' && row.List != 'F')
    return name + ": list '" + std::string(1, row.List) + "' is not E, A or F";
  // The range test takes kDirMode as the lowest of the named direction codes. A new code below it
  // would be refused here until this bound is moved.
  if (row.Dir < kDirMode || row.Dir > 3) return name + ": direction " + std::to_string(row.Dir) + " is not understood";
  std::string fault;
  ForEachToken(row.Extras, [&](std::string_view tok) {
    TArgToken t;
    // ForEachToken cannot be stopped early, so the test for empty keeps the first bad token from
    // being replaced by a later one.
    if (fault.empty() && !ReadArgToken(tok, t)) fault = name + ": token \"" + std::string(tok) + "\" is not understood";
  });
  return fault;
}

// These classes have no key in the spawn table and are made through MakeNamedObject. A new one
// must be added here and the array size raised, or Bind refuses its maker.
constexpr std::array<std::string_view, 3> kNamedObjectClasses = {"TSisiScroll", "TKingBack", "TBetoBroken"};

}  // namespace

// The span points at a static table, so it stays valid for the whole run.
std::span<const TSpawnRow> SpawnTable() { return kSpawnTable; }
std::span<const std::string_view> NamedObjectClasses() { return kNamedObjectClasses; }

// The accessors below use this as their exit and go straight on to the value afterwards, so it
// must not return.
void SpawnLineFatal(std::string_view stageKey, int section, std::string_view line, std::string_view error) {
  FatalExit(ContentMessage("ステージ「" + std::string(stageKey) + "」のシーン" + std::to_string(section) +
                           "の[Enemy]の行「" + std::string(line) + "」が読めません（" + std::string(error) + "）"));
}

// Dir is negative when the row is kDirNone. A maker that asks for a direction then does not match
// its row, and the program ends instead of passing on a wrapped value.
uint8_t TSpawnArgs::DirArg() const {
  if (Dir < 0) SpawnLineFatal(StageKey, Section, Line, "the row passes no direction");
  return static_cast<uint8_t>(Dir);
}

// The index counts the integers the row produced, not the fields of the line. For "i3 i4 i5 i6 i7
// c1" index 0 is field 3 and index 5 is the constant 1.
int TSpawnArgs::IntArg(size_t index) const {
  if (index >= Ints.size())
    SpawnLineFatal(StageKey, Section, Line, "the row passes no integer argument " + std::to_string(index));
  return Ints[index];
}

TPoint TSpawnArgs::PointArg(size_t index) const {
  // Points is a flat list of X and Y in turn, so the test is on the Y of the pair. A "pts" row
  // gives six numbers, that is points 0 to 2.
  if (index * 2 + 1 >= Points.size())
    SpawnLineFatal(StageKey, Section, Line, "the row passes no point " + std::to_string(index));
  return {Points[index * 2], Points[index * 2 + 1]};
}

const std::string& TSpawnArgs::WordArg() const {
  // HasWord tells a row without a word apart from a line whose word field is empty.
  if (!HasWord) SpawnLineFatal(StageKey, Section, Line, "the row passes no word");
  return Word;
}

// There are three outcomes: false with error set for a line that cannot be read, true with an
// empty Class for a line that creates nothing, and true with Class set for an object to make.
// Callers must test Class as well as the answer.
bool ParseSpawnLine(std::string_view line, TSpawnArgs& args, std::string& error) {
  args = TSpawnArgs{};
  args.Line = std::string(line);
  const TCommaText f(line);
  const int count = f.Count();
  // Every required field is read through here, so a short line gives an error and not a read past
  // the last field.
  auto field = [&](int i, std::string& out) {
    if (i < count) {
      out = f[i];
      return true;
    }
    error = "field " + std::to_string(i) + " missing";
    return false;
  };
  // Numbers and coordinates lie within the content range (the objects add their own offsets
  // and sizes to them).
  auto inRange = [&](int i, const std::string& text, int v) {
    if (ContentValueInRange(v)) return true;
    error = "field " + std::to_string(i) + " '" + text + "' is outside " + std::to_string(kContentValueMin) +
            " to " + std::to_string(kContentValueMax);
    return false;
  };
  auto intField = [&](int i, int& out) {
    std::string text;
    if (!field(i, text)) return false;
    // The range test applies to the number as written in the line, before any multiplication by
    // 16.
    if (TryStrToInt(text, out)) return inRange(i, text, out);
    error = "field " + std::to_string(i) + " '" + text + "' is not a number";
    return false;
  };
  auto coordField = [&](int i, int& out) {
    std::string text;
    if (!field(i, text)) return false;
    // Here the range test applies to pixels, after the cells are multiplied out, and before the
    // row's DY is added.
    if (TryParseCoord(text, out)) return inRange(i, text, out);
    error = "field " + std::to_string(i) + " '" + text + "' is not a coordinate";
    return false;
  };

  // Every line has a key, X and Y; the direction comes from field 3 when there is one.
  std::string key;
  // Read before the key is looked up, so a missing or bad coordinate is an error even on a line
  // whose key is unknown.
  if (!field(0, key) || !coordField(1, args.X) || !coordField(2, args.Y)) return false;
  // A line of only three fields faces 1. The count is tested first because field 3 may not exist.
  const uint8_t lineDir = count > 3 ? ParseDir(f[3]) : 1;
  const TSpawnRow* row = FindRow(key);
  if (!row) return true;  // an unknown key creates nothing

  args.List = row->List;
  // Shifts the placement by the row's offset: a "capulo" line with Y "5" gives 80, and its DY of 6
  // makes that 86.
  args.Y += row->DY;
  std::string word;
  switch (row->Dir) {
    case kDirLine: args.Dir = lineDir; break;
    // Stays negative so that DirArg can tell that the row passes no direction.
    case kDirNone: args.Dir = -1; break;
    case kDirMount:
    case kDirMode: {
      // These two kinds require field 3, unlike kDirLine, which falls back to 1 when it is absent.
      if (!field(3, word)) return false;
      // The position of a word is its direction: cbLeft 0, cbUp 1, cbRight 2, and Normal 0, Rain
      // 1. The null fills the shorter set and is skipped by the loop.
      const char* const words[2][3] = {{"cbLeft", "cbUp", "cbRight"}, {"Normal", "Rain", nullptr}};
      const int set = row->Dir == kDirMount ? 0 : 1;
      args.Dir = -1;
      for (int i = 0; i < 3; ++i)
        if (words[set][i] && word == words[set][i]) args.Dir = i;
      // Class is still empty at this point, which is how SpawnObject knows there is nothing to
      // make.
      if (args.Dir < 0) return true;  // another word creates nothing
      break;
    }
    // The row's own number, 0 to 3, is used and a direction in the line is ignored.
    default: args.Dir = row->Dir; break;
  }

  bool ok = true;
  ForEachToken(row->Extras, [&](std::string_view tok) {
    TArgToken t;
    // Once a token has failed, the rest are passed over so that error keeps the first reason. A
    // token that cannot be read adds no argument; RowFault is where it is reported.
    if (!ok || !ReadArgToken(tok, t)) return;
    int v = 0;
    switch (t.Kind) {
      case TArgToken::kPoints:
        // Starts at field 1, so the first point repeats the X and Y already read, here without DY.
        // The loop stops at the first bad coordinate.
        for (int i = 1; i <= 6 && ok; ++i) {
          ok = coordField(i, v);
          if (ok) args.Points.push_back(v);
        }
        break;
      case TArgToken::kInt:
        ok = intField(t.N, v);
        // With "i4*16" a field holding 3 is passed on as 48.
        if (ok) args.Ints.push_back(t.Times16 ? v * 16 : v);
        break;
      case TArgToken::kConst: args.Ints.push_back(t.N); break;
      case TArgToken::kWord:
        ok = field(t.N, args.Word);
        args.HasWord = ok;
        break;
      // A line too short to have the field counts as not equal and gives 0; it is not an error.
      // With "f3=1" only the exact text 1 gives 1.
      case TArgToken::kFieldIs: args.Ints.push_back(t.N < count && f[t.N] == t.Text ? 1 : 0); break;
      // Field 0, the key, is counted too: with "n>4" a line of five fields gives 1 and one of four
      // gives 0.
      case TArgToken::kCountAbove: args.Ints.push_back(count > t.N ? 1 : 0); break;
      case TArgToken::kCountIs: args.Ints.push_back(count == t.N ? 1 : 0); break;
    }
  });
  if (!ok) return false;
  // Set only after all arguments have been read, so a filled Class means that the rest of args is
  // complete.
  args.Class = std::string(row->Class);
  return true;
}

// ---- The binding ----

bool TStageParts::Bind(std::span<const TSpawnRow> table, std::span<const TSpawnMakerRows> spawnGroups,
                       std::span<const TObjectMakerRows> objectGroups, std::string& error) {
  // Starts afresh, so binding again does not add to earlier makers. A failed Bind may leave the
  // lists empty or half filled, so use them only after it answers true.
  FSpawns.clear();
  FObjects.clear();
  for (size_t i = 0; i < table.size(); ++i) {
    error = RowFault(table[i]);
    if (!error.empty()) return false;
    // Each row is compared with those before it, so the fault is found at the second use of a key.
    // FindRow would never reach that second row.
    for (size_t j = 0; j < i; ++j)
      if (table[j].Key == table[i].Key) {
        error = "spawn table key \"" + std::string(table[i].Key) + "\" appears twice";
        return false;
      }
  }
  // Runs parallel to the table: makers[i] belongs to table[i], and null means that no group has
  // bound that key yet.
  std::vector<TSpawnMaker> makers(table.size(), nullptr);
  for (const TSpawnMakerRows& group : spawnGroups) {
    for (const TSpawnMakerRow& m : group) {
      const std::string name = "spawn maker \"" + std::string(m.Key) + "\"";
      // A maker for a key outside the table could never be reached by a spawn line, so it is
      // refused as a mistake in the group.
      auto row = std::find_if(table.begin(), table.end(), [&](const TSpawnRow& r) { return r.Key == m.Key; });
      if (row == table.end()) {
        error = name + " has no row in the spawn table";
        return false;
      }
      if (!m.Maker) {
        error = name + " has no maker";
        return false;
      }
      // The row's distance from the start of the table is its index in makers. The reference lets
      // the test and the assignment below work on the same entry.
      TSpawnMaker& slot = makers[static_cast<size_t>(row - table.begin())];
      if (slot) {
        error = name + " is bound twice";
        return false;
      }
      slot = m.Maker;
    }
  }
  // Copies in table order, whatever the order of the groups. Keys without a maker are left out;
  // they are not a fault, and their lines create nothing.
  for (size_t i = 0; i < table.size(); ++i)
    if (makers[i]) FSpawns.push_back({table[i].Key, makers[i]});
  for (const TObjectMakerRows& group : objectGroups) {
    for (const TObjectMakerRow& m : group) {
      const std::string name = "object maker \"" + std::string(m.Class) + "\"";
      if (std::find(kNamedObjectClasses.begin(), kNamedObjectClasses.end(), m.Class) == kNamedObjectClasses.end()) {
        error = name + " is not a class that stage code creates by name";
        return false;
      }
      if (!m.Maker) {
        error = name + " has no maker";
        return false;
      }
      // Looks among the makers added so far in this Bind, which is why FObjects is filled inside
      // the loop and had to be cleared at the start.
      if (ObjectMaker(m.Class)) {
        error = name + " is bound twice";
        return false;
      }
      FObjects.push_back(m);
    }
  }
  // With an empty table the first loop never writes to error, so an old text of the caller could
  // remain without this.
  error.clear();
  return true;
}

// Null for a key that is unknown or has no maker; the caller must test it before the call.
TSpawnMaker TStageParts::SpawnMaker(std::string_view key) const {
  for (const TSpawnMakerRow& m : FSpawns)
    if (m.Key == key) return m.Maker;
  return nullptr;
}

// Bind also calls this while it is still filling FObjects, to find a class that is bound twice.
TObjectMaker TStageParts::ObjectMaker(std::string_view cls) const {
  for (const TObjectMakerRow& m : FObjects)
    if (m.Class == cls) return m.Maker;
  return nullptr;
}

// The keys come in spawn table order, because Bind fills FSpawns in that order.
std::vector<std::string_view> TStageParts::KeysWithMakers() const {
  std::vector<std::string_view> keys;
  for (const TSpawnMakerRow& m : FSpawns) keys.push_back(m.Key);
  return keys;
}

// A fault ends the program with its message, so the caller gets bound parts and has no failure to
// handle.
std::unique_ptr<TStageParts> BindStageParts(std::span<const TSpawnRow> table, std::span<const TSpawnMakerRows> spawnGroups,
                                            std::span<const TObjectMakerRows> objectGroups) {
  auto parts = std::make_unique<TStageParts>();
  std::string error;
  if (!parts->Bind(table, spawnGroups, objectGroups, error)) FatalExit(error);
  return parts;
}

// ---- Making the objects ----

void TGame::SpawnObject(std::string_view line) {
  TSpawnArgs args;
  std::string error;
  if (!ParseSpawnLine(line, args, error)) SpawnLineFatal(FStageKey, FSceneNo, line, error);
  // An empty Class is an unknown key or an unknown mount or mode word. Both that and a game
  // without stage parts end quietly, while a line that cannot be read has ended the program above.
  if (args.Class.empty() || !FParts.Stage) return;
  // Filled in after the parse because ParseSpawnLine resets args at its start, and before the
  // maker runs because the accessors name the stage and section in their messages.
  args.StageKey = FStageKey;
  args.Section = FSceneNo;
  // The maker is found by the line's key, not by the class name, so keys that share a class, such
  // as "fireblock_w1" and "fireblock_g1", each need their own binding.
  if (const TSpawnMaker maker = FParts.Stage->SpawnMaker(TCommaText(line)[0])) maker(*this, args);
}

// The caller owns the object. The answer is null when there are no stage parts or when no maker is
// bound for the class, so it must be tested before use.
std::unique_ptr<TRealObj> MakeNamedObject(TGame& game, std::string_view cls, int x, int y, uint8_t dir) {
  const TObjectMaker maker = game.FParts.Stage ? game.FParts.Stage->ObjectMaker(cls) : nullptr;
  return std::unique_ptr<TRealObj>(maker ? maker(game, x, y, dir, game.FVoltaro) : nullptr);
}

// Position and direction are passed as 0; the caller has no say in them.
std::unique_ptr<TRealObj> MakeSisiScroll(TGame& game) { return MakeNamedObject(game, "TSisiScroll", 0, 0, 0); }

std::unique_ptr<TRealObj> MakeKingBack(TGame& game, int x, int y, uint8_t dir) {
  return MakeNamedObject(game, "TKingBack", x, y, dir);
}

}  // namespace vqx
