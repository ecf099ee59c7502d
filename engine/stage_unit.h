// Stages: their keys, their identities, the constant facts of each stage, and the interface of
// a stage's own unit, through which stage play, the section changes and the map drawing do
// what one stage does specially.
//
// The table of stages and the units themselves belong to stage play (stage/stage_table.h,
// stage/scripts/); the engine sees only what this header declares. The current stage's
// entry and unit are made once, at stage entry, from the stage key; code that needs to know
// the stage asks the entry (TGame::FStageInfo, TGame::StageId) or the unit (TGame::FStageUnit)
// and never compares the key.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace vqx {

class TGame;
struct TTileRange;
class TStageUnit;

// The stage keys: the stage files' base names. The stage table compares them exactly (case
// counts); the asset lists find a stage's files regardless of case.
inline constexpr std::string_view kStageHoppo = "hoppo";
inline constexpr std::string_view kStageGlacio = "glacio";
inline constexpr std::string_view kStageRendo = "rendo";
inline constexpr std::string_view kStageNimbo = "nimbo";
inline constexpr std::string_view kStageScrapo = "scrapo";
inline constexpr std::string_view kStageVelox = "velox";
inline constexpr std::string_view kStageKablo = "kablo";
inline constexpr std::string_view kStageDuskel = "duskel";
inline constexpr std::string_view kStageMorbek1 = "morbek1";
inline constexpr std::string_view kStageMorbek2 = "morbek2";
inline constexpr std::string_view kStageMorbek3 = "morbek3";
inline constexpr std::string_view kStageMorbek4 = "morbek4";
inline constexpr std::string_view kStageDemo = "demo";  // the weapon-get demonstration
inline constexpr std::string_view kStageLabo = "labo";  // the laboratory scene

// The current stage. None: no stage key, or a key that names none of these (it plays as a
// stage with nothing special).
enum class TStageId : uint8_t {
  None,
  Hoppo,
  Glacio,
  Rendo,
  Nimbo,
  Scrapo,
  Velox,
  Kablo,
  Duskel,
  Morbek1,
  Morbek2,
  Morbek3,
  Morbek4,
  Demo,
  Labo,
};

// A stage whose entry leaves FStageBoss as it was.
inline constexpr int kNoStageBoss = -1;

// The constant facts of one stage: a row of the stage table. The defaults are those of a
// stage with nothing special.
struct TStageInfo {
  std::string_view Key;
  TStageId Id = TStageId::None;
  int Boss = kNoStageBoss;  // the boss number that the entry puts into FStageBoss
  bool Pit = false;         // a fall below the view kills the hero
  // A fortress stage: the hero's teleport out leads to the fortress map, and the continue
  // screen offers only CONTINUE.
  bool Fortress = false;
  int Rise = 32;            // how far the hero may rise above the camera's top limit
  // The whole stage handles as ice: the hero's side push never wears off, and a slide never
  // brakes against the momentum.
  bool Icy = false;
  bool PushChips = false;  // the back layer's push chips (TGame::IsPushChip) carry the hero
  // Front-layer chips of the conveyors that carry the standing, walking or sliding hero left
  // and right (0: none).
  uint16_t ConveyorLeft = 0, ConveyorRight = 0;
  // The section of the ice boss's room, whose ice floor a restart makes solid again (-1: none).
  int IceRoom = -1;
  bool ReloadOnDeath = false;  // the hero's death reads the map again from its file
  bool RisingLiquid = false;   // the liquid surface rises and sinks by itself (UpdateLiquid)
  bool ShowsWeather = false;   // the front pass draws the gale and the storm
  // A change of the weather leaves FUpperLevel alone (the stage keeps its own darkness).
  bool WeatherKeepsUpperLevel = false;
  // The maker of the stage's unit; null for a stage with nothing special (the plain unit).
  std::unique_ptr<TStageUnit> (*MakeUnit)() = nullptr;
};

// The entry of a stage with nothing special: before any stage entry and for unknown keys.
inline constexpr TStageInfo kPlainStage{};

// What one stage does specially. Every operation does nothing by default, so a stage overrides
// only what it has; a stage with nothing special uses this class itself.
class TStageUnit {
 public:
  TStageUnit() = default;
  virtual ~TStageUnit();
  TStageUnit(const TStageUnit&) = delete;
  TStageUnit& operator=(const TStageUnit&) = delete;

  // ---- Stage play ----

  // Section `scene` has just been entered by TGame::ChangeScene (lists cleared, spawn lines
  // read, checkpoint moved, liquid and weather off): `previous` is the section before, and
  // `weather` the weather that the change switched off.
  virtual void SectionScript(TGame& game, int scene, int previous, uint8_t weather);
  // Once a tick in which the objects act, before any of them.
  virtual void StageFrameHooks(TGame& game);
  // The end of a restart at the checkpoint.
  virtual void RestartFixups(TGame& game);
  // Every tick of a section transition; `kind` is the exit's kind.
  virtual void TransitionHooks(TGame& game, uint8_t kind);
  // The weather has just turned to the gale (mode 1) in the stage scene.
  virtual void StartGale(TGame& game);

  // ---- Map drawing (TGame::DrawStageBack, DrawStageFront, DrawLiquid) ----

  // The whole back-layer pass after the view is cleared; true when the stage drew it itself,
  // and nothing else of the pass runs.
  virtual bool DrawBackPass(TGame& game, const TTileRange& range);
  // First in the back-layer pass, behind the big background object and the back layer.
  virtual void DrawBackdrop(TGame& game, const TTileRange& range);
  // Right after the back-layer chips, before a big background object over the tiles acts.
  virtual void DrawOverBackLayer(TGame& game, const TTileRange& range);
  // Last in the back-layer pass: what of the front layer shows behind the objects.
  virtual void DrawFrontBehindObjects(TGame& game, const TTileRange& range);
  // Sections where the front layer shows only near the hero, behind the objects.
  virtual bool IsSpotlightSection(const TGame& game) const;
  // The back-layer pass has drawn the front layer behind the objects, and the front pass
  // leaves it out.
  virtual bool FrontLayerDrawnBehind(const TGame& game) const;
  // The liquid surface with its top at view row y, showing cell `frame` of its bitmap.
  virtual void DrawLiquidSurface(TGame& game, int y, int frame);
};

}  // namespace vqx
