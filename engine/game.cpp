/*
 * Builds and tears down the game object, resets the player's progress, reads the keys and drives
 * the scene machine. The constructor loads the assets and requests the start scene without
 * entering it; the first RunScene serves that request. Scenes change by writing FNextScene, where
 * kNoScene means that nothing is pending. ResetGame serves both a new game and the return to the
 * title, and leaves the scene request and the four object lists alone.
 */
#include "engine/game.h"

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/music.h"
#include "engine/object.h"
#include "engine/sound.h"
#include "engine/stagedata.h"

namespace vqx {

TGame* Game = nullptr;

TGame::TGame(plat::Platform& platform, const TGameParts& parts, uint8_t scale, std::string exePath,
             TBitmapInfo& bitmapInfo, uint8_t startScene, bool musicOn, bool soundOn, int attackKey, int jumpKey)
    : FPlatform(platform), FParts(parts), FMusicOn(musicOn), FSoundOn(soundOn) {
  // Set first, so that code called during the rest of construction can already reach the game
  // through the global.
  Game = this;
  // 1. Scale and the 24-bit picture.
  FScale = (scale == 3 || scale == 2) ? scale : 1;
  // Three bytes a pixel: scale 2 gives 512 x 448 x 3 = 688,128 bytes. A row is a multiple of 768
  // bytes, so it needs no padding to the four-byte boundary of bitmap rows.
  FRGBBuffer.assign(static_cast<size_t>(kViewWidth * FScale * 3) * kViewHeight * FScale, 0);
  // 2. Keys, program folder, the frame buffer in colour 0.
  FAttackKey = attackKey;
  FJumpKey = jumpKey;
  FExePath = std::move(exePath);
  FFrameBuffer.assign(kFrameBufferSize, 0);
  // 3. The picture header of the window copy.
  bitmapInfo = TBitmapInfo{};
  bitmapInfo.biSize = 40;
  bitmapInfo.biWidth = kViewWidth * FScale;
  // A positive height declares the rows bottom-up, the order FRGBBuffer uses.
  bitmapInfo.biHeight = kViewHeight * FScale;
  bitmapInfo.biPlanes = 1;
  bitmapInfo.biBitCount = 24;
  bitmapInfo.biCompression = 0;
  // 4. The base palette from the program folder's "image\voltaro.bmp".
  FBasePalette = std::make_unique<CPalette>(LoadPalette(FPlatform.files, FExePath + "image\\voltaro.bmp"));
  // 5. Camera, bitmap list, font and boss-name bitmaps.
  FCamera = std::make_unique<TCamera>();
  FBitmaps = std::make_unique<TBMPList>(FPlatform.files);
  FFontBitmap = FBitmaps->Find("text");
  FBossTextBitmap = FBitmaps->Find("bosstext");
  // 6. Music, sound effects, key reader, then stages, enemy data, scene data, palette changes.
  FBGM = std::make_unique<TBGM>(FMusicOn, FPlatform.music);
  FSE = std::make_unique<TSE>(FSoundOn, FPlatform.sound);
  FKeyControl = std::make_unique<TKeyControl>(FPlatform.input);
  FStages = std::make_unique<TSTGList>(FPlatform.files);
  FEnemyData = std::make_unique<TEnemyDataList>(FPlatform.files);
  FSceneData = std::make_unique<TSceneDataList>(FPlatform.files);
  FPCList = std::make_unique<TPCList>(FPlatform.files);
  // 7. Scene data applied to the stages.
  ApplySceneData();
  // 8. No current scene; the start scene requested.
  FScene = kNoScene;
  FNextScene = startScene;
  FSkipTicks = 0;
  FWeather = 0;
  FWeatherBitmap = FBitmaps->Find("weather");
  // 9. A fresh game.
  ResetGame();
}

TGame::~TGame() {
  // Objects still in the lists go first, while everything they may touch still exists.
  FHeroAttacks.reset();
  FEffects.reset();
  FEnemies.reset();
  FEnemyAttacks.reset();
  FBackObject.reset();
  FRetiredBackObjects.clear();
  FStageUnit.reset();
  FBasePalette.reset();
  FCamera.reset();
  FBitmaps.reset();
  FBGM.reset();
  FSE.reset();
  FStages.reset();
  FEnemyData.reset();
  FSceneData.reset();
  FPCList.reset();
  FKeyControl.reset();
  // Cleared only while it still points here, so a game created later keeps its own pointer.
  if (Game == this) Game = nullptr;
}

void TGame::ResetGame() {
  FTick = 0;
  FFadeState = 0;
  FFadeLevel = 0;
  FUpperLevel = 16;
  FFlash = 0;
  FPCState = kPcIdle;
  FPCStep = 0;
  FPCKey.clear();
  FShakeDir = 1;
  FShakeCount = 0;
  FShakeAmp = 0;
  if (FCamera) FCamera->Reset();

  FStage = nullptr;
  FStageKey.clear();
  FStageInfo = &kPlainStage;
  FStageUnit = std::make_unique<TStageUnit>();
  FStageBoss = -100;
  FCheckpoint = 0;
  FStartScene = 0;
  FRestart = 0;
  FWarpScene = -1;
  FTriggers.fill(TSceneTrigger{});
  FTriggersOn = 1;
  FChipAnimOn = 1;
  FWeather = 0;
  // Freed at once, unlike in RetireBackObject, so a reset must not come from inside this object's
  // own Action.
  FBackObject.reset();
  FAnimate = 1;
  FObjectsRun = 1;
  FRefillHP = 0;
  FRefillWeapon = 0;
  FRefillIndex = 0;
  FBarHP = 0;
  FCaptureFrame = 0;
  FWorldFrozen = 0;
  FHelperReady = 1;
  FHelperItem = nullptr;
  ClearStageMarks();
  ClearSectionMarks();
  FAltMusic = 0;

  FBossSet.reset();
  FRematchSet.reset();
  FItemSet.reset();
  FEnergyTanks = 0;
  FWeaponTanks = 0;
  FSuperTanks = 0;
  FLives = 2;
  FFortressStage = 1;
  FScarloMet1 = 0;
  FScarloMet2 = 0;
  FLastBoss = -1;
  FCleared = 0;
  FFromGameOver = 1;
}

void TGame::ResetToTitle() {
  if (FBGM) FBGM->Stop();
  if (FSE) FSE->Stop(kSeAllChannels);
  // ResetGame touches neither FSkipTicks nor FNextScene, so both settings survive the call below.
  // The current scene's leave routine runs at the next RunScene and finds the progress already
  // reset.
  SkipTicks(30);
  FNextScene = kSceneOpening;
  ResetGame();
}

void TGame::ClearStageMarks() { FStageMarks.fill(0); }
void TGame::ClearSectionMarks() { FSectionMarks.fill(0); }

void TGame::PollKeys() {
  struct Poll { int slot, vk; };
  const Poll polls[] = {
      {kSlotAttack, FAttackKey}, {kSlotJump, FJumpKey}, {kSlotUp, VK_UP}, {kSlotLeft, VK_LEFT},
      {kSlotRight, VK_RIGHT}, {kSlotDown, VK_DOWN}, {kSlotA, 'A'}, {kSlotS, 'S'}, {kSlotQ, 'Q'},
  };
  for (const Poll& p : polls) FKeys[static_cast<size_t>(p.slot)] = FKeyControl->Query(p.vk);
  // Relies on F1 to F12 having consecutive virtual key codes and on twelve consecutive slots from
  // kSlotF1.
  for (int i = 0; i < 12; ++i) FKeys[static_cast<size_t>(kSlotF1 + i)] = FKeyControl->Query(VK_F1 + i);
  FKeys[kSlotEsc] = FKeyControl->Query(VK_ESCAPE);
  FKeys[kSlotPrintScreen] = FKeyControl->Query(VK_SNAPSHOT);
}

void TGame::RunScene() {
  if (FNextScene != kNoScene) {
    if (FScene < kNoScene) {
      LogEvent(std::string("scene leave\t") + std::to_string(FScene));
      SceneRoutines(FScene).leave(*this);
    }
    // Read after the leave routine, which can therefore still redirect the change. A request made
    // inside enter is dropped, because FNextScene is cleared afterwards; one made inside run stays
    // for the next call. During enter, FScene still holds the old scene.
    const uint8_t next = FNextScene;
    LogEvent(std::string("scene enter\t") + std::to_string(next));
    if (next < kNoScene) SceneRoutines(next).enter(*this);
    FScene = next;
    FNextScene = kNoScene;
  }
  if (FScene < kNoScene) SceneRoutines(FScene).run(*this);
}

bool TGame::IsOnScreen(const TRealObj& obj) const {
  const int cx = FCamera->X, cy = FCamera->Y;
  // Strict comparisons, so touching edges do not count: with the camera at X 100, an object 16
  // wide is outside at 84 and inside at 85, and at the right it is inside at 355 and outside at
  // 356.
  return cx < obj.FX + obj.FWidth && obj.FX < cx + kViewWidth && cy < obj.FY + obj.FHeight &&
         obj.FY < cy + kViewHeight;
}

bool TGame::AllRematchesWon() const {
  for (int bit : {0, 1, 2, 3, 5, 6, 7, 8})
    if (!FRematchSet.test(static_cast<size_t>(bit))) return false;
  return true;
}

// The caller gives up obj either way; without a list its pointer is already dangling on return.
static void AddToList(TTwinList* list, TRealObj* obj) {
  if (list)
    list->Add(obj);
  else
    delete obj;
}

void TGame::AddHeroAttack(TRealObj* obj) { AddToList(FHeroAttacks.get(), obj); }
void TGame::AddEnemy(TRealObj* obj) { AddToList(FEnemies.get(), obj); }
void TGame::AddEnemyAttack(TRealObj* obj) { AddToList(FEnemyAttacks.get(), obj); }
void TGame::AddEffect(TRealObj* obj) { AddToList(FEffects.get(), obj); }

}  // namespace vqx
