// The game object: picture buffers and palettes, asset lists, key slots, camera, the current
// stage, the object lists, the hero, the player's progress and the configured values; and
// the scene machine over the game's ten scenes.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/bitmap.h"
#include "engine/keys.h"
#include "engine/object.h"
#include "engine/parts.h"
#include "engine/stage_unit.h"
#include "platform/platform.h"

namespace vqx {

class TBMPList;
class TSTGList;
class TEnemyDataList;
class TSceneDataList;
class TPCList;
class TBGM;
class TSE;
class TCamera;
class TTwinList;
class TRealObj;
struct TStageData;
class TVoltaro;
class TBoss;
class TItem;

inline constexpr int kViewWidth = 256;
inline constexpr int kViewHeight = 224;
inline constexpr int kFrameBufferSize = kViewWidth * kViewHeight;  // 57,344
inline constexpr uint8_t kNoScene = 10;

using TBossSet = std::bitset<256>;

// Arguments of TGame::DrawBitmap (hflip, mode, vflip) and of DrawChip (mode).
inline constexpr uint8_t kNoMirror = 0;
inline constexpr uint8_t kMirror = 1;           // hflip: mirrored left to right
inline constexpr uint8_t kDrawOpaque = 0;       // mode: every pixel (and always upright)
inline constexpr uint8_t kDrawTransparent = 1;  // mode: colour 255 left out
inline constexpr uint8_t kUpright = 0;
inline constexpr uint8_t kUpsideDown = 1;  // vflip: turned top to bottom
// Arguments of TGame::DrawStageBack and DrawStageFront (clamp).
inline constexpr uint8_t kClampCamera = 1;  // the camera is held inside its limits first
inline constexpr uint8_t kFreeCamera = 0;   // drawn where the camera stands (transitions)
// Arguments of TGame::ChangeScene (its first flag takes kClearAll or kKeepTravellers).
inline constexpr uint8_t kClearEnemies = 1;
inline constexpr uint8_t kKeepEnemies = 0;
inline constexpr uint8_t kClearEnemyAttacks = 1;
inline constexpr uint8_t kKeepEnemyAttacks = 0;
// Arguments of TGame::SetWeather (mode).
inline constexpr int kWeatherNone = 0;
inline constexpr int kWeatherGale = 1;
inline constexpr int kWeatherStorm = 2;

// A section-change trigger of the current section.
struct TSceneTrigger {
  int X = 0, Y = 0;    // pixels (tile column and row times 16)
  uint8_t Kind = 0;    // 1 up, 2 right, 3 down, 4 left, 5 ladder up, 6/7 doors; 0 free, ends the list
  int Target = 0;      // section entered through the exit
  int Counter = 0;     // ticks of a door passage
  int16_t A = 0;       // doors: chip number of the closed door
  int16_t B = 0;       // doors: the line's sixth field (kept, unused)
};

// The 40-byte picture header handed to the window copy, followed by one zeroed colour entry.
struct TBitmapInfo {
  uint32_t biSize = 0;
  int32_t biWidth = 0, biHeight = 0;
  uint16_t biPlanes = 0, biBitCount = 0;
  uint32_t biCompression = 0, biSizeImage = 0;
  int32_t biXPelsPerMeter = 0, biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0, biClrImportant = 0;
  uint8_t colour[4] = {};
};
static_assert(sizeof(TBitmapInfo) == 44);


// States of the palette change (TGame::FPCState).
inline constexpr uint8_t kPcForward = 0;   // stepping to the record's last step
inline constexpr uint8_t kPcBackward = 1;  // stepping back to step 0
inline constexpr uint8_t kPcIdle = 2;      // not stepping (the last step shown stays applied)
inline constexpr uint8_t kPcHeld = 3;      // stepped by the object that holds it

class TGame {
 public:
  // Builds the game: loads every list and file, resets all progress, requests StartScene.
  // The parts (scene routines, stage tables) are the composing top's and outlive the game.
  TGame(plat::Platform& platform, const TGameParts& parts, uint8_t scale, std::string exePath,
        TBitmapInfo& bitmapInfo, uint8_t startScene, bool musicOn, bool soundOn, int attackKey, int jumpKey);
  ~TGame();
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // Scene machine: serves a pending request (leave, enter) and runs the current scene.
  void RunScene();
  // The routines of scene 0 to 9 (any other number gives scene 0's).
  const TSceneRoutines& SceneRoutines(uint8_t scene) const {
    return FParts.Scenes[scene < kSceneCount ? scene : 0];
  }
  void ResetGame();
  void ResetToTitle();
  void ClearStageMarks();
  void ClearSectionMarks();

  // Keys.
  void PollKeys();
  bool KeyDown(int slot) const { return slotIs(slot, kKeyHeld, kKeyWentDown); }
  bool KeyUp(int slot) const { return slotIs(slot, kKeyUp, kKeyWentUp); }
  bool KeyPressed(int slot) const { return slotIs(slot, kKeyWentDown, kKeyWentDown); }
  bool KeyReleased(int slot) const { return slotIs(slot, kKeyWentUp, kKeyWentUp); }
  bool KeyHeld(int slot) const { return slotIs(slot, kKeyHeld, kKeyHeld); }
  bool KeyIdle(int slot) const { return slotIs(slot, kKeyUp, kKeyUp); }
  // The platform's key state read directly, for the few objects that read it themselves.
  bool IsVirtualKeyDown(int vk) const { return FPlatform.input.isKeyDown(vk); }

  // Screen effects requested here and carried out by the frame loop.
  void SkipTicks(int count) { FSkipTicks = static_cast<uint8_t>(count); }
  void StartShake(int count, int amplitude, int direction) {
    FShakeCount = count;
    FShakeAmp = amplitude;
    FShakeDir = static_cast<uint8_t>(direction);
  }
  void StopShake() { FShakeCount = 0; }
  void FadeIn() { FFadeLevel = 0; FFadeState = 0; }
  void FadeOut() { FFadeLevel = 16; FFadeState = 1; }
  void Flash(int frames) { FFlash = frames; }
  // End of every tick: flash, fade, palette change, output palette and expansion.
  void UpdatePicture();
  // Palette changes: the record of Key from the palette-change list, stepped once a tick.
  void StartPaletteChange(const std::string& key);
  void PaletteChangeForward();
  void PaletteChangeBackward();
  void StopPaletteChange();

  // Drawing into the frame buffer, clipped to it.
  // Draws the w x h cell whose top-left source pixel is (srcX, srcY) with its top-left corner
  // at (x, y); mode 0 opaque, 1 with colour 255 transparent; -65536 as x or y centres it.
  void DrawBitmap(const CBitmap8* bitmap, int x, int y, int srcX, int srcY, int w, int h, uint8_t hflip,
                  uint8_t mode, uint8_t vflip);
  // Every pixel of the rectangle inside the frame buffer; a width or height below 1 draws nothing.
  void FillRect(int x, int y, int w, int h, uint8_t colour);
  // The dotted bar texture: pixels x, x + 2, ... below x + w on rows y + 3 and y + 4.
  void DrawDotRows(int x, int y, int w, int h, uint8_t colour);
  // At most maxChars characters of a text in the font "text" (a text holds at most 255);
  // "；" starts a line 10 pixels lower; -65536 as x centres the text, as y puts it at 108.
  void DrawText(std::u16string_view text, int x, int y, int maxChars = 255);
  // Strip `row` (80 x 16) of the boss-name bitmap.
  void DrawBossText(int row, int x, int y);
  // The dialogue window: a black band over the top 64 rows and `count` lines revealed one
  // character per ticksPerChar ticks of `elapsed`. True once all is shown; total then holds
  // the ticks the whole page takes.
  bool DrawMessage(std::span<const std::u16string_view> lines, int count, int elapsed, int ticksPerChar,
                   int& total);
  bool DrawMessage(std::span<const std::u16string> lines, int count, int elapsed, int ticksPerChar, int& total);

  bool IsOnScreen(const TRealObj& obj) const;
  bool AllRematchesWon() const;

  // Object lists: append an object, which the list then owns. While the scene has no lists
  // the object is freed at once.
  void AddHeroAttack(TRealObj* obj);
  void AddEnemy(TRealObj* obj);
  void AddEnemyAttack(TRealObj* obj);
  void AddEffect(TRealObj* obj);

  // Stage map (engine/stagemap.cpp). Tile queries at stage pixels of the current stage; the
  // tile is X div 16, Y div 16 truncated toward zero; outside the map the attribute is 15,
  // IsTileBlocked is true (also for any negative X or Y) and the other queries are false.
  uint8_t TileAttr(int x, int y) const;
  bool IsTileBlocked(int x, int y) const;  // attribute 2, 4, 15 or 31, negative or outside
  bool IsTileOpen(int x, int y) const;     // attribute 0 or 1
  bool IsIceTile(int x, int y) const;      // attribute 4
  bool IsSpikeTile(int x, int y) const;    // attribute 2
  bool IsWaterTile(int x, int y) const;    // attribute 1
  bool IsLadderTile(int x, int y) const;   // attribute 3
  bool IsChip31(int x, int y) const;       // back chip 31: a landing makes no sound
  bool IsPushChip(int x, int y) const;     // back chip 76, 318, 125 or 334: conveyors
  // Cells of the current stage by tile column and row. Reads off the map give 65535 (chips)
  // or 15 (attributes); writes off the map change nothing.
  uint16_t BackChip(int column, int row) const;
  uint16_t FrontChip(int column, int row) const;
  void SetBackChip(int column, int row, uint16_t chip);
  void SetFrontChip(int column, int row, uint16_t chip);
  void SetTileAttr(int column, int row, uint8_t attr);
  // Chip animations: every entry free; a line "chip,c1,...,cn" into the first entry whose
  // count is 0 (at most 32 replacements kept; ignored when no entry is free); the chip to
  // show for an animated chip (false when it is not animated or FChipAnimOn is 0).
  void ClearChipAnims(TStageData& stage);
  void AddChipAnim(TStageData& stage, std::string_view line);
  bool AnimatedChip(uint16_t chip, uint16_t& out) const;
  // The map passes: the back layer before the objects, the front layer and the weather after
  // them, each with what the stage's unit adds. Clamp 1 clamps the camera first.
  void DrawStageBack(uint8_t clamp);
  void DrawStageFront(uint8_t clamp);
  // The liquid surface: started at a level, switched off, moved once a tick (in a stage whose
  // liquid rises and sinks), drawn in the stage's own shape.
  void StartLiquid(int level);
  void ClearLiquid();
  void UpdateLiquid();
  void DrawLiquid();
  // Weather 0 none, 1 the gale, 2 the storm; only in the stage scene (scene 2).
  void SetWeather(int mode);
  // Creation: the continue and boss sections and the chip animations of every stage named
  // in the scene data (engine/scenedata_apply.cpp).
  void ApplySceneData();

  // Sections of the current stage (stage/sections.cpp). LoadScene reads one section block
  // (camera, exits, spawn lines) and answers its start point; ChangeScene switches to a
  // section of FStageKey, clearing the lists as its flags say, moves the checkpoint, runs the
  // section's script and answers the start point. The six exits: ClearTriggers, AddTrigger.
  TPoint LoadScene(const TSceneLines& lines);
  TPoint ChangeScene(int scene, uint8_t clearAll, uint8_t clearEnemies, uint8_t clearEnemyAttacks);
  void ClearTriggers();
  void AddTrigger(TPoint pos, uint8_t kind, int target, int a, int b);
  // The stage-object factory (stage/factory.cpp): the object of one spawn line.
  void SpawnObject(std::string_view line);
  // Takes the big background object away (FBackObject none). It may be the object whose
  // Action is running (it acts inside DrawStageBack), so it waits in FRetiredBackObjects
  // until the stage tick frees it where no back object runs.
  void RetireBackObject();

  // The event log of the test driver.
  void LogEvent(std::string_view text) { FPlatform.log.event(text); }
  plat::Platform& Platform() { return FPlatform; }

  plat::Platform& FPlatform;
  const TGameParts& FParts;  // scene routines and stage tables from the composing top

  // Configuration and platform.
  uint8_t FScale = 1;                  // window scale, 1 to 3
  std::string FExePath;                // the program's folder, with its trailing separator
  int FAttackKey = 88, FJumpKey = 90;  // virtual keys of key slots 0 and 1 (88 X or 90 Z)
  int FHeroDamage = 100;               // percent applied to the damage the hero's attacks deal
  int FEnemyDamage = 10;               // factor applied to the power of enemies and their attacks
  uint8_t FShortcut = 0;               // debug keys of stage play: Esc restarts, F10-F12 move the checkpoint
  uint8_t FShiftSkip = 0;              // Shift held bypasses the pacing
  bool FMusicOn = true, FSoundOn = true;

  // Scene machine and keys.
  uint8_t FScene = kNoScene;      // the current scene (kScene...), kNoScene none
  uint8_t FNextScene = kNoScene;  // the requested scene, served at the next tick; kNoScene none
  uint32_t FTick = 0;             // ticks since the game was made, +1 at the start of each
  std::unique_ptr<TKeyControl> FKeyControl;
  std::array<int, 256> FKeys{};  // each key slot's state (kKeyUp, kKeyWentDown, ...)

  // Picture and screen effects.
  std::vector<uint8_t> FFrameBuffer;       // 256 x 224 colour indexes, row 0 at the top
  std::vector<uint8_t> FRGBBuffer;         // 256s x 224s of blue, green, red, bottom row first
  CPalette FPalette;                       // the output palette of this tick
  std::unique_ptr<CPalette> FBasePalette;  // the colours of "image\voltaro.bmp"
  CBitmap8* FFontBitmap = nullptr;         // "text"
  CBitmap8* FBossTextBitmap = nullptr;     // "bosstext"
  uint8_t FFadeState = 2;                  // 0 fading in, 1 fading out, 2 idle
  uint8_t FFadeLevel = 16;                 // brightness 0 (black) to 16 (full)
  uint8_t FUpperLevel = 16;                // a further brightness, 0 to 16, of colours 128-255
  int FFlash = 0;                          // ticks of the flash still to show
  uint8_t FPCState = kPcIdle;              // palette change: kPcForward, kPcBackward, kPcIdle, kPcHeld
  int FPCStep = 0;                         // palette change: the step shown, 0 to FPCData.Frames
  std::string FPCKey;                      // palette change: the key of the running record
  TPaletteChange FPCData;                  // palette change: the running record
  uint8_t FSkipTicks = 0;                  // ticks still to skip
  uint8_t FShakeDir = 1;                   // screen shake: 0 up and down, 1 left and right
  int FShakeCount = 0, FShakeAmp = 0;      // screen shake: passes left, pixels

  // Assets and camera.
  std::unique_ptr<TBMPList> FBitmaps;
  std::unique_ptr<TBGM> FBGM;
  std::unique_ptr<TSE> FSE;
  std::unique_ptr<TSTGList> FStages;
  std::unique_ptr<TEnemyDataList> FEnemyData;
  std::unique_ptr<TSceneDataList> FSceneData;
  std::unique_ptr<TPCList> FPCList;  // the palette-change records
  std::unique_ptr<TCamera> FCamera;

  // Stage state. FStageKey is the stage that stage play enters (the stage select and the
  // driver set it); the entry looks it up in the stage table once and makes FStageInfo (never
  // null) and FStageUnit (never null) from it. ResetGame sets both back to the plain stage.
  TStageData* FStage = nullptr;  // the current stage's map and chip animations
  std::string FStageKey;
  const TStageInfo* FStageInfo = &kPlainStage;
  std::unique_ptr<TStageUnit> FStageUnit = std::make_unique<TStageUnit>();
  TStageId StageId() const { return FStageInfo->Id; }
  int FStageBoss = -100;            // boss number of the current stage, -100 none
  CBitmap8* FTileBitmap = nullptr;  // the current stage's chip sheet
  int FSceneNo = 0;                 // the current section
  int FCheckpoint = 0;              // the section a restart uses
  int FStartScene = 0;              // the section stage play starts in
  uint8_t FRestart = 0;             // 1: stage play restarts at the checkpoint on its next tick
  int FWarpScene = -1;              // the section to switch to on the next tick, -1 none
  std::array<TSceneTrigger, 6> FTriggers{};
  uint8_t FTriggersOn = 1;             // the section exits are tested
  uint8_t FChipAnimOn = 1;             // the chip animations run
  uint8_t FWeather = kWeatherNone;     // kWeatherNone, kWeatherGale or kWeatherStorm
  uint8_t FWeatherFlip = 0;            // 1: the gale is drawn mirrored
  CBitmap8* FWeatherBitmap = nullptr;  // "weather"
  uint8_t FLiquidOn = 0;               // the liquid surface is shown
  uint8_t FLiquidFalling = 0;          // 1 while the surface goes down
  int FLiquidY = 0;                    // the surface's stage Y, Trunc of FLiquidExactY
  int FLiquidBase = 0;                 // the stage Y the surface started at
  double FLiquidExactY = 0;
  CBitmap8* FLiquidBitmap = nullptr;  // the current stage's surface cells
  // The big object that the back-layer pass runs, and those it replaced, freed at a safe point.
  std::unique_ptr<TRealObj> FBackObject;
  std::vector<std::unique_ptr<TRealObj>> FRetiredBackObjects;
  uint8_t FBackObjectOverTiles = 0;         // 0: drawn before the back chips, 1: after them
  uint8_t FAnimate = 1;                     // the animations step (a refill clears it)
  uint8_t FObjectsRun = 1;                  // the objects act (a refill clears it)
  int FRefillHP = 0;                        // health still to refill
  int FRefillWeapon = 0;                    // weapon energy still to refill
  int FRefillIndex = 0;                     // the weapon whose energy is refilled
  int FBarHP = 0;                           // health the gauge shows after a pit death; 0: the hero's
  uint8_t FOnSolid = 0;                     // the hero stands on a solid object
  uint8_t FCaptureFrame = 0;                // this tick's picture goes into the still frame
  uint8_t FWorldFrozen = 0;                 // the world stands still while the robot dog docks
  uint8_t FHelperReady = 1;                 // the item-carrying robot may come
  TRef<TItem> FHelperItem;                  // the item the robot threw
  std::array<uint8_t, 32> FStageMarks{};    // pickups taken in this stage visit, by slot
  std::array<uint8_t, 32> FSectionMarks{};  // pickups taken until the next restart, by slot
  uint8_t FAltMusic = 0;                    // the alternate tunes chosen at the stage select

  // Object lists (created and freed by the scenes that show moving objects) and the hero.
  // FEnemyAttacks also holds the items and the platforms.
  std::unique_ptr<TTwinList> FHeroAttacks, FEffects, FEnemies, FEnemyAttacks;
  TRef<TVoltaro> FVoltaro;

  // Player progress.
  TBossSet FBossSet;     // defeated bosses by boss number (bits 0 to 3 and 5 to 8)
  TBossSet FRematchSet;  // bosses defeated again in the rematch room
  TBossSet FItemSet;     // items owned, bits 0 to 9
  uint8_t FEnergyTanks = 0, FWeaponTanks = 0, FSuperTanks = 0;  // at most 4, 4 and 1
  int FLives = 2;
  int FFortressStage = 1;                    // the next fortress stage, 1 to 4
  uint8_t FScarloMet1 = 0, FScarloMet2 = 0;  // the meetings with the elder brother done
  int FLastBoss = -1;                        // boss number of the boss defeated last, -1 none
  uint8_t FCleared = 0;                      // the game was cleared (the ending sets it)
  uint8_t FFromGameOver = 1;                 // the continue screen is reached through a game over
  uint8_t FNewWeapon = 0;                    // this stage's boss gives a weapon
  TRef<TBoss> FCurrentBoss;                  // reads null once the boss is gone

 private:
  bool slotIs(int slot, int a, int b) const {
    if (slot < 0 || slot > 255) return false;
    const int state = FKeys[static_cast<size_t>(slot)];
    return state == a || state == b;
  }
};

// The single game object while it exists.
extern TGame* Game;

}  // namespace vqx
