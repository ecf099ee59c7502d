#!/usr/bin/env bash
# Long random play: the test driver runs the real game from every start configuration below
# with each seed of the seed list, pressing keys at random every pass (--random-keys), on
# the placeholder content. A run passes when the driver ends normally (or with a fatal
# error that the start accepts because its content causes it on purpose), with no sanitizer
# report and no leak. Meant for the sanitizer build; it works on any build.
#
#   bash tools/random_play.sh BUILD_DIR [JOBS]
#
# Environment: VQX_RANDOM_PLAY_SCALE multiplies every pass count (default 1).
set -euo pipefail

build=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
scale=${VQX_RANDOM_PLAY_SCALE:-1}

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; s=${s%"${s##*[![:space:]]}"}; printf '%s' "$s"; }

# ---- Start configurations: one line each, fields separated by "|":
#   name | passes | driver options | config.ini lines (";" between) | accepted fatal (regex)
# A new scene or stage adds its line here (a boss or mid-boss room also to boss_rooms below).
# The weapon runs play the test room with every boss beaten, and with pairs of them: 'A' and
# 'S' then reach each of the eight weapons often
# (a switch waits for an empty field, so with all eight the middle ones come seldom). The
# support robots (weapons 9-12) are chosen only in the pause menu: their run owns every item
# and no boss weapon, so that the menu's grid offers little besides them.
# Every boss beaten, for the "-all" starts.
all="[Boss];HoppoMan=1;GlacioMan=1;RendoMan=1;NimboMan=1;ScrapoMan=1;VeloxMan=1;KabloMan=1;DuskelMan=1"
starts=(
  "title          | 1000 |                   | |"
  "stage-select   | 5000 |                   | [Debug];GoSelect=1;StartLife=1 |"
  "select-cleared | 3000 |                   | [Debug];GoSelect=1;[Boss];HoppoMan=1;GlacioMan=1;RendoMan=1;NimboMan=1;ScrapoMan=1;VeloxMan=1;KabloMan=1;DuskelMan=1 |"
  "action         | 3000 |                   | [Debug];GoAction=1;Shortcut=1 |"
  "password       | 1000 |                   | [Debug];GoPass=1 |"
  "game-over      | 1000 |                   | [Debug];GoGO=1 |"
  "weapon-get     | 1000 |                   | [Debug];GoWeapon=1 |"
  "weapon-get-0   | 1200 | --scene 5 --last-boss 0 | |"
  "weapon-get-1   | 1200 | --scene 5 --last-boss 1 | |"
  "weapon-get-2   | 1200 | --scene 5 --last-boss 2 | |"
  "weapon-get-3   | 1200 | --scene 5 --last-boss 3 | |"
  "weapon-get-5   | 1200 | --scene 5 --last-boss 5 | |"
  "weapon-get-6   | 1200 | --scene 5 --last-boss 6 | |"
  "weapon-get-7   | 1200 | --scene 5 --last-boss 7 | |"
  "weapon-get-8   | 1200 | --scene 5 --last-boss 8 | |"
  "fortress-map   | 1000 | --scene 6         | |"
  "laboratory     | 1000 | --scene 7         | |"
  "ending         | 1000 |                   | [Debug];GoEnding=1 |"
  "ending-all     | 14000 | --scene 8        | [Boss];HoppoMan=1;GlacioMan=1;RendoMan=1;NimboMan=1;ScrapoMan=1;VeloxMan=1;KabloMan=1;DuskelMan=1 |"
  "saucer-flight  | 1000 | --scene 9         | |"
  "continue-stage | 1500 | --scene 4 --set FStageKey=kablo --set FFromGameOver=0 | |"
  "continue-fort  | 1500 | --scene 4 --set FFromGameOver=0 --set FFortressStage=4 | |"
  "continue-clear | 1500 | --scene 4 --set FCleared=1 | |"
  "map-stage-4    | 1500 | --scene 6 --set FFortressStage=4 | |"
  "map-stage-5    | 1500 | --scene 6 --set FFortressStage=5 | |"
  "weapon-get-last| 3500 | --scene 5 --last-boss 8 --set FStageKey=duskel | [Boss];HoppoMan=1;GlacioMan=1;RendoMan=1;NimboMan=1;ScrapoMan=1;VeloxMan=1;KabloMan=1 |"
  "laboratory-end | 2500 | --scene 7 --set FStageKey=duskel --set FNewWeapon=1 | [Boss];HoppoMan=1;GlacioMan=1;RendoMan=1;NimboMan=1;ScrapoMan=1;VeloxMan=1;KabloMan=1;DuskelMan=1 |"
  "hoppo          | 2500 | --stage hoppo,0   | [Debug];Shortcut=1;StartLife=3 |"
  "hoppo-pads     | 1500 | --stage hoppo,6   | [Debug];Shortcut=1;StartLife=3 |"
  "hoppo-robots   | 1500 | --stage hoppo,8   | [Debug];Shortcut=1;StartLife=3 |"
  "hoppo-blocks   | 1500 | --stage hoppo,10  | [Debug];Shortcut=1;StartLife=3 |"
  "hoppo-wall     | 2000 | --stage hoppo,11  | [Debug];Shortcut=1;StartLife=3 |"
  "hoppo-boss     | 4000 | --stage hoppo,13  | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "hoppo-beaten   | 1500 | --stage hoppo,13  | [Debug];Shortcut=1;[Boss];HoppoMan=1 |"
  "glacio         | 2500 | --stage glacio,0  | [Debug];Shortcut=1;StartLife=3 |"
  "glacio-ice     | 2000 | --stage glacio,2  | [Debug];Shortcut=1;StartLife=3;[Boss];VeloxMan=1 |"
  "glacio-bears   | 2000 | --stage glacio,4  | [Debug];Shortcut=1;StartLife=3 |"
  "glacio-levels  | 3000 | --stage glacio,7  | [Debug];Shortcut=1;StartLife=3;[Boss];VeloxMan=1 |"
  "glacio-sled    | 1500 | --stage glacio,9  | [Debug];Shortcut=1;StartLife=3 |"
  "glacio-boss    | 4000 | --stage glacio,11 | [Debug];Shortcut=1;StartLife=3;FullCan=1;[Boss];VeloxMan=1 |"
  "rendo          | 2500 | --stage rendo,0   | [Debug];Shortcut=1;StartLife=3 |"
  "rendo-walker   | 2500 | --stage rendo,1   | [Debug];Shortcut=1;StartLife=3 |"
  "rendo-logs     | 2500 | --stage rendo,2   | [Debug];Shortcut=1;StartLife=3 |"
  "rendo-ride     | 2500 | --stage rendo,8   | [Debug];Shortcut=1;StartLife=3 |"
  "rendo-king     | 2500 | --stage rendo,3   | [Debug];Shortcut=1;StartLife=3 |"
  "rendo-trees    | 2500 | --stage rendo,4   | [Debug];Shortcut=1;StartLife=3 |"
  "rendo-cage     | 2500 | --stage rendo,5   | [Debug];Shortcut=1;StartLife=3 |"
  "rendo-boss     | 2500 | --stage rendo,9   | [Debug];Shortcut=1;StartLife=3 |"
  "nimbo          | 2500 | --stage nimbo,0   | [Debug];Shortcut=1;StartLife=3 |"
  "nimbo-weather  | 2500 | --stage nimbo,0   | [Debug];Shortcut=1;StartLife=3;[Boss];GlacioMan=1 |"
  "nimbo-storm    | 2500 | --stage nimbo,2   | [Debug];Shortcut=1;StartLife=3 |"
  "nimbo-soldier  | 2500 | --stage nimbo,4   | [Debug];Shortcut=1;StartLife=3 |"
  "nimbo-fan      | 2500 | --stage nimbo,5   | [Debug];Shortcut=1;StartLife=3 |"
  "nimbo-clouds   | 2500 | --stage nimbo,6   | [Debug];Shortcut=1;StartLife=3;[Boss];GlacioMan=1;NimboMan=1 |"
  "nimbo-flock    | 2500 | --stage nimbo,8   | [Debug];Shortcut=1;StartLife=3 |"
  "nimbo-meeting  | 2500 | --stage nimbo,9   | [Debug];Shortcut=1;StartLife=3 |"
  "nimbo-met      | 1500 | --stage nimbo,9   | [Debug];Shortcut=1;StartLife=3;[Event];NimboScarlo=1 |"
  "nimbo-platforms| 2500 | --stage nimbo,10  | [Debug];Shortcut=1;StartLife=3 |"
  "nimbo-boss     | 4000 | --stage nimbo,11  | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "nimbo-beaten   | 1500 | --stage nimbo,11  | [Debug];Shortcut=1;[Boss];NimboMan=1 |"
  "scrapo         | 2500 | --stage scrapo,0  | [Debug];Shortcut=1;StartLife=3 |"
  "scrapo-rides   | 2500 | --stage scrapo,11 | [Debug];Shortcut=1;StartLife=3 |"
  "scrapo-lifts   | 1500 | --stage scrapo,12 | [Debug];Shortcut=1;StartLife=3;[Boss];NimboMan=1 |"
  "scrapo-crane   | 1500 | --stage scrapo,13 | [Debug];Shortcut=1;StartLife=3;[Boss];NimboMan=1 |"
  "scrapo-shafts  | 1500 | --stage scrapo,9  | [Debug];Shortcut=1;StartLife=3 |"
  "scrapo-boss    | 4000 | --stage scrapo,15 | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "scrapo-beaten  | 1500 | --stage scrapo,15 | [Debug];Shortcut=1;[Boss];ScrapoMan=1 |"
  "velox          | 2500 | --stage velox,0   | [Debug];Shortcut=1;StartLife=3 |"
  "velox-trucks   | 2500 | --stage velox,1   | [Debug];Shortcut=1;StartLife=3 |"
  "velox-wheels   | 2500 | --stage velox,2   | [Debug];Shortcut=1;StartLife=3 |"
  "velox-road     | 2500 | --stage velox,3   | [Debug];Shortcut=1;StartLife=3;[Boss];NimboMan=1 |"
  "velox-fire     | 2500 | --stage velox,4   | [Debug];Shortcut=1;StartLife=3;[Boss];GlacioMan=1 |"
  "velox-bars     | 2500 | --stage velox,5   | [Debug];Shortcut=1;StartLife=3;[Boss];GlacioMan=1 |"
  "velox-stacks   | 2500 | --stage velox,7   | [Debug];Shortcut=1;StartLife=3;[Boss];GlacioMan=1;NimboMan=1 |"
  "velox-spread   | 2500 | --stage velox,8   | [Debug];Shortcut=1;StartLife=3 |"
  "velox-meeting  | 2500 | --stage velox,11  | [Debug];Shortcut=1;StartLife=3;[Event];NimboScarlo=1 |"
  "velox-lion     | 2500 | --stage velox,13  | [Debug];Shortcut=1;StartLife=3 |"
  "velox-truck    | 3000 | --stage velox,14  | [Debug];Shortcut=1;StartLife=3 |"
  "velox-boss     | 4000 | --stage velox,16  | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "velox-beaten   | 1500 | --stage velox,16  | [Debug];Shortcut=1;[Boss];VeloxMan=1 |"
  "kablo          | 2500 | --stage kablo,0   | [Debug];Shortcut=1;StartLife=3;FullCan=1;[Item];D=1;A=1;K=1;O=1;SS=1;DJ=1;SA=1;ESC=1;EB=1;PIPO=1 |"
  "kablo-crab     | 3000 | --stage kablo,6   | [Debug];Shortcut=1;StartLife=3 |"
  "kablo-flooded  | 2500 | --stage kablo,7   | [Debug];Shortcut=1;StartLife=3 |"
  "kablo-boss     | 4000 | --stage kablo,14  | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "kablo-beaten   | 1500 | --stage kablo,14  | [Debug];Shortcut=1;[Boss];KabloMan=1 |"
  "duskel         | 2500 | --stage duskel,0  | [Debug];Shortcut=1;StartLife=3 |"
  "duskel-castle  | 2500 | --stage duskel,1  | [Debug];Shortcut=1;StartLife=3 |"
  "duskel-zombies | 2500 | --stage duskel,2  | [Debug];Shortcut=1;StartLife=3 |"
  "duskel-candles | 2500 | --stage duskel,3  | [Debug];Shortcut=1;StartLife=3;[Boss];VeloxMan=1;NimboMan=1 |"
  "duskel-moon    | 2500 | --stage duskel,5  | [Debug];Shortcut=1;StartLife=3 |"
  "duskel-boss    | 4000 | --stage duskel,6  | [Debug];Shortcut=1;StartLife=3;FullCan=1;[Boss];NimboMan=1;VeloxMan=1 |"
  "duskel-beaten  | 1500 | --stage duskel,6  | [Debug];Shortcut=1;[Boss];DuskelMan=1 |"
  "duskel-brother | 3000 | --stage duskel,9  | [Debug];Shortcut=1;StartLife=3;[Event];NimboScarlo=1;VeloxScarlo=1 |"
  "duskel-van     | 3000 | --stage duskel,7  | [Debug];Shortcut=1;StartLife=3 |"
  "duskel-way     | 2500 | --stage duskel,11 | [Debug];Shortcut=1;StartLife=3 |"
  "duskel-lift    | 4000 | --stage duskel,12 | [Debug];Shortcut=1;StartLife=3 |"
  "morbek1        | 2500 | --stage morbek1,0 | [Debug];Shortcut=1;StartLife=3 |"
  "morbek1-rides  | 2500 | --stage morbek1,4 | [Debug];Shortcut=1;StartLife=3 |"
  "morbek1-rival  | 3000 | --stage morbek1,6 | [Debug];Shortcut=1;StartLife=3 |"
  "morbek1-boss   | 4000 | --stage morbek1,9 | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "morbek4-capsules | 3000 | --stage morbek4,1 | [Debug];Shortcut=1;StartLife=3 |"
  "morbek4-jets   | 2500 | --stage morbek4,10 | [Debug];Shortcut=1;StartLife=3 |"
  "morbek4-machine | 4000 | --stage morbek4,11 | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "morbek4-villain | 4000 | --stage morbek4,12 | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "morbek2        | 2500 | --stage morbek2,0 | [Debug];Shortcut=1;StartLife=3 |"
  "morbek2-rival  | 3000 | --stage morbek2,6 | [Debug];Shortcut=1;StartLife=3 |"
  "morbek2-boss   | 4000 | --stage morbek2,8 | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "morbek3        | 2500 | --stage morbek3,0 | [Debug];Shortcut=1;StartLife=3 |"
  "morbek3-boss   | 4000 | --stage morbek3,13 | [Debug];Shortcut=1;StartLife=3;FullCan=1 |"
  "morbek4        | 2500 | --stage morbek4,0 | [Debug];Shortcut=1;StartLife=0 |"
  "every-weapon   | 6000 | --stage morbek4,0 | [Debug];Shortcut=1;StartLife=5;[Boss];HoppoMan=1;GlacioMan=1;RendoMan=1;NimboMan=1;ScrapoMan=1;VeloxMan=1;KabloMan=1;DuskelMan=1;[Item];D=1;A=1;K=1;O=1;SS=1;DJ=1;SA=1;ESC=1;EB=1;PIPO=1 |"
  "weapons-1-8    | 3000 | --stage morbek4,0 | [Debug];Shortcut=1;StartLife=5;[Boss];GlacioMan=1;HoppoMan=1 |"
  "weapons-2-6    | 3000 | --stage morbek4,0 | [Debug];Shortcut=1;StartLife=5;[Boss];NimboMan=1;DuskelMan=1 |"
  "weapons-3-7    | 3000 | --stage morbek4,0 | [Debug];Shortcut=1;StartLife=5;[Boss];ScrapoMan=1;KabloMan=1 |"
  "weapons-4-5    | 3000 | --stage morbek4,0 | [Debug];Shortcut=1;StartLife=5;[Boss];VeloxMan=1;RendoMan=1 |"
  "support-robots | 4000 | --stage morbek4,0 | [Debug];Shortcut=1;StartLife=5;[Item];D=1;A=1;K=1;O=1;SS=1;DJ=1;SA=1;ESC=1;EB=1;PIPO=1 |"
  "title-all      | 1500 |                   | $all |"
  "password-all   | 1000 |                   | [Debug];GoPass=1;$all |"
  "game-over-all  | 1000 |                   | [Debug];GoGO=1;$all |"
  "fortress-map-all | 1000 | --scene 6       | $all |"
  "saucer-all     | 1000 | --scene 9         | $all |"
  "morbek1-all    | 2500 | --stage morbek1,0 | [Debug];Shortcut=1;StartLife=3;$all |"
  "morbek2-all    | 2500 | --stage morbek2,0 | [Debug];Shortcut=1;StartLife=3;$all |"
  "morbek3-all    | 2500 | --stage morbek3,0 | [Debug];Shortcut=1;StartLife=3;$all |"
  "morbek4-all    | 4000 | --stage morbek4,1 | [Debug];Shortcut=1;StartLife=3;$all |"
  "morbek4-villain-all | 6000 | --stage morbek4,12 | [Debug];Shortcut=1;StartLife=3;FullCan=1;[Damage];VoltaroATK=2800;$all |"
)
# Every boss and mid-boss room again at the largest damage settings, so that damage arithmetic
# that overflows (the sanitizer build reports signed overflow) fails here: "-max-atk" with the
# hero's largest percent (his first hit ends most fights), "-max-both" with the enemies' too
# (their first hit ends the hero; the stage bosses' rooms and the fortress ones only). Lines:
#   name | driver options | config.ini lines | also with the enemies' largest percent (1/0)
boss_rooms=(
  "hoppo-boss    | --stage hoppo,13   | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "hoppo-robots  | --stage hoppo,8    | [Debug];Shortcut=1;StartLife=3 | 0"
  "glacio-boss   | --stage glacio,11  | [Debug];Shortcut=1;StartLife=3;FullCan=1;[Boss];VeloxMan=1 | 1"
  "rendo-king    | --stage rendo,3    | [Debug];Shortcut=1;StartLife=3 | 0"
  "rendo-boss    | --stage rendo,9    | [Debug];Shortcut=1;StartLife=3 | 1"
  "nimbo-boss    | --stage nimbo,11   | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "scrapo-boss   | --stage scrapo,15  | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "velox-truck   | --stage velox,14   | [Debug];Shortcut=1;StartLife=3 | 0"
  "velox-boss    | --stage velox,16   | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "kablo-crab    | --stage kablo,6    | [Debug];Shortcut=1;StartLife=3 | 0"
  "kablo-boss    | --stage kablo,14   | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "duskel-boss   | --stage duskel,6   | [Debug];Shortcut=1;StartLife=3;FullCan=1;[Boss];NimboMan=1;VeloxMan=1 | 1"
  "duskel-van    | --stage duskel,7   | [Debug];Shortcut=1;StartLife=3 | 1"
  "duskel-brother | --stage duskel,9  | [Debug];Shortcut=1;StartLife=3;[Event];NimboScarlo=1;VeloxScarlo=1 | 1"
  "morbek1-rival | --stage morbek1,6  | [Debug];Shortcut=1;StartLife=3 | 1"
  "morbek1-boss  | --stage morbek1,9  | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "morbek2-rival | --stage morbek2,6  | [Debug];Shortcut=1;StartLife=3 | 1"
  "morbek2-boss  | --stage morbek2,8  | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "morbek3-boss  | --stage morbek3,13 | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "morbek4-machine | --stage morbek4,11 | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "morbek4-villain | --stage morbek4,12 | [Debug];Shortcut=1;StartLife=3;FullCan=1 | 1"
  "morbek4-rematch-2 | --stage morbek4,2 | [Debug];Shortcut=1;StartLife=3;$all | 0"
  "morbek4-rematch-3 | --stage morbek4,3 | [Debug];Shortcut=1;StartLife=3;$all | 0"
  "morbek4-rematch-4 | --stage morbek4,4 | [Debug];Shortcut=1;StartLife=3;$all | 0"
  "morbek4-rematch-5 | --stage morbek4,5 | [Debug];Shortcut=1;StartLife=3;$all | 0"
  "morbek4-rematch-6 | --stage morbek4,6 | [Debug];Shortcut=1;StartLife=3;$all | 0"
  "morbek4-rematch-7 | --stage morbek4,7 | [Debug];Shortcut=1;StartLife=3;$all | 0"
  "morbek4-rematch-8 | --stage morbek4,8 | [Debug];Shortcut=1;StartLife=3;$all | 0"
  "morbek4-rematch-9 | --stage morbek4,9 | [Debug];Shortcut=1;StartLife=3;$all | 0"
)
for room in "${boss_rooms[@]}"; do
  IFS='|' read -r name options ini both <<<"$room"
  name=$(trim "$name"); options=$(trim "$options"); ini=$(trim "$ini")
  starts+=("$name-max-atk | 1200 | $options | $ini;[Damage];VoltaroATK=2147483647 |")
  [ "$(trim "$both")" = 1 ] && starts+=("$name-max-both | 600 | $options | $ini;[Damage];VoltaroATK=2147483647;EnemyATK=2147483647 |")
done
seeds=(1 2 3 4)

driver="$build/voltaro-driver"
content="$build/voltaro-content"
[ -x "$driver" ] && [ -x "$content" ] || { echo "random play: $driver or $content missing" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vqx-random-play.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$content" "$work/content" >/dev/null


# One run: its folder holds config.ini beside links to the content, the driver's log and
# state, its standard error and the sanitizer's report files; "result" gets one line.
run_one() {
  local name=$1 passes=$2 options=$3 ini=$4 accept=$5 seed=$6
  local dir="$work/runs/$name-$seed"
  mkdir -p "$dir"
  local f
  for f in "$work/content"/*; do
    [ "$(basename "$f")" = config.ini ] || ln -s "$f" "$dir/$(basename "$f")"
  done
  local lines=()
  IFS=';' read -ra lines <<<"$ini"
  printf '%s\r\n' "${lines[@]}" >"$dir/config.ini"
  local rc=0
  # shellcheck disable=SC2086  # the driver options are words
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$dir/sanitizer" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$dir/sanitizer" \
    timeout 900 "$driver" --dir "$dir" --passes "$passes" --seed "$seed" --random-keys $options \
    --log "$dir/log.txt" --state "$dir/state.jsonl" 2>"$dir/stderr" || rc=$?
  touch "$dir/state.jsonl"  # a run that ended at start-up wrote none
  local verdict=ok
  if compgen -G "$dir/sanitizer*" >/dev/null; then
    verdict="sanitizer report"
  elif [ "$rc" -eq 3 ] && [ -n "$accept" ] && grep -Eq "$accept" "$dir/stderr"; then
    verdict="ok: ended by the content's own fatal error: $(grep -m1 '^FATAL' "$dir/stderr" | cut -f2-)"
  elif [ "$rc" -ne 0 ]; then
    verdict="exit code $rc"
  fi
  echo "$verdict" >"$dir/result"
}

# Coverage of one run from its per-pass state: scenes, stage sections, the hero's weapons,
# lives lost, restarts.
summarise() {
  awk '
    function field(name,   m) {
      if (match($0, "\"" name "\":(-?[0-9]+|\"[^\"]*\")")) { m = substr($0, RSTART, RLENGTH); sub(/^[^:]*:/, "", m); gsub(/"/, "", m); return m }
      return ""
    }
    {
      scene = field("FScene"); scenes[scene] = 1
      if (scene == 2) sections[field("FStageKey") "#" field("FSceneNo")] = 1
      weapon = field("HeroWeapon"); if (weapon != "") weapons[weapon + 0] = 1
      # A life lost, not the reset key (which requests scene 0 and gives 2 lives again).
      lives = field("FLives") + 0; nextScene = field("FNextScene")
      if (NR > 1 && lives < lastLives && nextScene != 0) lost += lastLives - lives
      lastLives = lives
      restart = field("FRestart"); if (restart != "" && restart != 0 && lastRestart == 0) restarts++
      lastRestart = restart + 0
    }
    END {
      s = ""; for (k in scenes) s = s (s == "" ? "" : ",") k
      n = 0; for (k in sections) n++
      w = ""; for (k = 0; k <= 13; k++) if (k in weapons) w = w (w == "" ? "" : ",") k
      printf "scenes %s; %d stage sections; weapons %s; %d lives lost; %d restarts\n", s, n, (w == "" ? "-" : w), lost, restarts
    }' "$1"
}

total=0
declare -a order=()
for line in "${starts[@]}"; do
  IFS='|' read -r name passes options ini accept <<<"$line"
  name=$(trim "$name"); passes=$(( $(trim "$passes") * scale )); options=$(trim "$options")
  ini=$(trim "$ini"); accept=$(trim "$accept")
  order+=("$name")
  for seed in "${seeds[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run_one "$name" "$passes" "$options" "$ini" "$accept" "$seed" &
    total=$((total + passes))
  done
done
wait

failed=0
ran=0
for name in "${order[@]}"; do
  for seed in "${seeds[@]}"; do
    dir="$work/runs/$name-$seed"
    verdict=$(cat "$dir/result" 2>/dev/null || echo "no result")
    ran=$((ran + $(wc -l <"$dir/state.jsonl")))
    if [ "${verdict%%:*}" != ok ]; then
      failed=$((failed + 1))
      echo "random play $name seed $seed: FAILED ($verdict)"
      tail -n 5 "$dir/stderr" 2>/dev/null | sed 's/^/    /'
      for r in "$dir"/sanitizer*; do [ -f "$r" ] && sed 's/^/    /' "$r"; done
    else
      printf 'random play %-15s seed %-6s %6s passes: %s%s\n' "$name" "$seed" \
        "$(wc -l <"$dir/state.jsonl")" "$(summarise "$dir/state.jsonl")" "${verdict#ok}"
    fi
  done
done
echo "random play: $ran of $total passes run in ${#order[@]} start configurations x ${#seeds[@]} seeds, $failed failed runs"
[ "$failed" -eq 0 ]
