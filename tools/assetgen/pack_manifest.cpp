// The manifest of the asset pack: every picture and sound the game names, with size and style.

#include "pack_manifest.hpp"

namespace assetgen {

// Every picture and sound the game names. Pictures are sized for the cells the game cuts from them;
// the game asks for sounds as .mp3 and finds these .wav files by their stem.
const char* const kPackManifest = R"manifest(
# --- stretched and tinted by the game: it scales this to the size it wants
dot_white.png                       1x1        white

# --- companions: class K 1..12, look V 0..1, sheet S 1..4; 64 x 64 cells, 3 across, 4 down
unit_{1..12}_{0..1}_{1..4}.png      192x256    unit_sheet
zukan_u_{1..12}_{0..1}.png          192x192    unit_portrait
cutin_u_{1..12}_{0..1}.png          640x200    unit_cutin
lv_bg_{1..12}.png                   460x120    unit_plate

# --- monsters, nine kinds to a row (the last three of a row rarer); demon lords (0 = time attack)
enemy_{001..099}.png                96x96      monster
maou{0..9}.png                      240x300    maou

# --- companions' attacks
u_attack_1.png                      600x120    effect  kind=slash    cell=120x120  color=a0d0ff
u_attack_2.png                      1080x120   effect  kind=slash    cell=120x120  color=ff9040
u_attack_3.png                      1920x240   effect  kind=fire     cell=240x240  color=ff6020
u_attack_4_0.png                    48x48      bow
u_attack_4_1.png                    48x48      bow     drawn=1
u_attack_4_2.png                    64x24      arrow
u_attack_4_3.png                    960x192    effect  kind=streak   cell=192x192  color=c0ff80
u_attack_5.png                      1620x180   effect  kind=slash    cell=180x180  color=80f0ff
u_attack_5_1.png                    120x1620   effect  kind=slash    cell=120x180  color=80f0ff  order=up
u_attack_6_1.png                    1080x120   effect  kind=claw     cell=120x120  color=c060ff
u_attack_6_2.png                    1080x120   effect  kind=slash    cell=120x120  color=a040e0
u_attack_7.png                      1200x120   effect  kind=pillar   cell=120x120  color=fff0a0
# the samurai's special move cuts only the top 120 rows of each cell: the cut stays inside them
u_attack_8.png                      1620x180   effect  kind=slash    cell=180x180  color=ff4060  band=120
u_attack_9.png                      960x576    effect  kind=mist     cell=192x192  color=a020c0  dark=1
u_attack_10.png                     1200x120   effect  kind=nova     cell=120x120  color=ff60d0
u_attack_11.png                     1920x240   effect  kind=bolt     cell=240x240  color=80c0ff
u_attack_12.png                     1680x240   effect  kind=nova     cell=240x240  color=ff80c0
mahoujin_1.png                      1080x120   effect  kind=circle   cell=120x120  color=60a0ff  gain=0.6
mahoujin_2.png                      1080x120   effect  kind=circle   cell=120x120  color=fff080  gain=0.6
mahoujin_3.png                      1080x120   effect  kind=circle   cell=120x120  color=c040ff  gain=0.6
mahoujin_4.png                      1200x180   effect  kind=circle   cell=120x180  color=ff4080  gain=0.6
mahoujin_5.png                      1080x120   effect  kind=circle   cell=120x120  color=60ffc0  gain=0.6

# --- special moves
pipo-lightburst{001..020}.png       320x240    effect  kind=nova     of=20         color=fff4c0
ougi.png                            128x128    emblem
ougi_3_1.png                        960x768    effect  kind=fire     cell=192x192  color=ff8030
ougi_3_2.png                        1680x240   effect  kind=fire     cell=240x240  color=ffa040
ougi_7.png                          640x1200   effect  kind=bolt     cell=640x240  color=fff8c0
ougi_9.png                          1200x120   effect  kind=mist     cell=120x120  color=8000c0  dark=1
ougi_11.png                         1200x960   effect  kind=slash    cell=240x240  color=ffe060

# --- demon lords' attacks, each drawn for what the move is (gain= for those drawn additively)
e_attack_1.png                      1080x120   effect  kind=gale     cell=120x120  color=c0e0ff  # vacuum wave
e_attack_2.png                      1200x240   effect  kind=impact   cell=240x240  color=ff5030  # heavy blow, charge
e_attack_3.png                      640x1920   effect  kind=flame    cell=640x240  color=9030ff  dark=1  # dark flame
e_attack_4.png                      1200x120   effect  kind=flame    cell=120x120  color=ff7020  # wall of flame
e_attack_5_1.png                    1200x120   effect  kind=circle   cell=120x120  color=ff40a0  # circle, eye
e_attack_5_2.png                    960x192    effect  kind=ray      cell=192x192  color=ff80ff  # light, blast, gaze
e_attack_6_1.png                    1920x240   effect  kind=charge   cell=240x240  color=fff0a0  # orb gathering
e_attack_6_2.png                    720x240    effect  kind=nova     cell=240x240  color=fff0a0  # orb bursting
e_attack0_1_1.png                   1080x120   effect  kind=slash    cell=120x120  color=a0c0ff
e_attack0_1_2.png                   1080x120   effect  kind=claw     cell=120x120  color=6080ff
e_attack2_1.png                     1620x120   effect  kind=slash    cell=180x120  color=ffb060  # battle axe
e_attack2_2.png                     320x1200   effect  kind=gale     cell=320x120  color=e0e0ff  # windmill
e_attack2_3.png                     1920x240   effect  kind=rain     cell=240x240  color=a0e0ff  # icicle rain
e_attack2_4.png                     640x1920   effect  kind=spire    cell=640x240  color=c08040  # earth ray
e_attack3_1.png                     1920x240   effect  kind=fire     cell=240x240  color=ff5020  # blaze
e_attack3_2.png                     1920x240   effect  kind=ice      cell=240x240  color=a0f0ff  # freeze
e_attack3_3.png                     640x1920   effect  kind=barrier  cell=640x240  color=80ff80  # guard wall, shackle
e_attack3_4.png                     640x1920   effect  kind=ice_wall cell=640x240  color=b0f0ff  # ice wall
e_attack3_5.png                     320x1800   effect  kind=notes    cell=320x120  color=ffa0ff  # lullaby
e_attack3_6_1.png                   1920x240   effect  kind=flame    cell=240x240  color=ff7020
e_attack3_6_2.png                   1920x240   effect  kind=ice_wall cell=240x240  color=80e0ff
e_attack4_2.png                     1200x720   effect  kind=shout    cell=240x240  color=ffd040  gain=0.6  # war cry
e_attack4_3.png                     960x768    effect  kind=fire     cell=192x192  color=ff4010  # blaze
e_attack4_4.png                     1620x120   effect  kind=claw     cell=180x120  color=ff8080  # roar
e_attack4_5.png                     1680x240   effect  kind=rush     cell=240x240  color=ffa060  # rush
e_attack5_1.png                     320x1440   effect  kind=rain     cell=320x120  color=80ff60  dark=1  # poison rain
e_attack5_2.png                     1200x480   effect  kind=tentacle cell=240x240  color=40c0a0
e_attack5_3.png                     320x1080   effect  kind=wave     cell=320x120  color=40a0ff  # tsunami
e_attack5_4.png                     1200x720   effect  kind=mist     cell=240x240  color=40d0ff  # water bind
e_attack5_5.png                     1080x180   effect  kind=slash    cell=120x180  color=80f0ff
e_attack5_6.png                     1620x120   effect  kind=claw     cell=180x120  color=60e0ff  # combo
e_attack6_1.png                     320x1200   effect  kind=tentacle cell=320x120  color=8040a0
e_attack6_3.png                     1200x480   effect  kind=charge   cell=240x240  color=6000a0  dark=1  # lure
e_attack6_4.png                     600x60     effect  kind=eye      cell=60x60    color=ff2040  # evil eye
e_attack6_5.png                     1200x180   effect  kind=mist     cell=120x180  color=a060ff  gain=0.6  # mist of power
e_attack6_6.png                     1200x720   effect  kind=claw     cell=240x240  color=ff3060  gain=0.6  # hunt
e_attack7_1_1.png                   1920x240   effect  kind=nova     cell=240x240  color=ff80d0
e_attack7_1_2.png                   1920x240   effect  kind=slash    cell=240x240  color=ff60a0
e_attack7_1_3.png                   2400x240   effect  kind=charge   cell=240x240  color=ffa0e0
e_attack7_2_{1..4}.png              1200x120   effect  kind=whip     cell=120x120  # whip of love
e_attack7_3.png                     1200x480   effect  kind=hearts   cell=240x240  color=ff90e0  # favour
e_attack7_4.png                     1200x480   effect  kind=barrier  cell=240x240  color=ff60c0  # wall of hearts
e_attack7_5.png                     1680x240   effect  kind=fire     cell=240x240  color=ff4080  # ruin, eruption
e_attack8_1.png                     1200x720   effect  kind=leaves   cell=240x240  color=80ff40  # nature's wrath
e_attack8_2.png                     2160x240   effect  kind=spire    cell=240x240  color=c0a060  # earth's might
e_attack8_3.png                     320x1200   effect  kind=whip     cell=320x120  color=60c040  # vine whip
e_attack8_4.png                     1920x240   effect  kind=mist     cell=240x240  color=a0c040  # rotten breath
e_attack8_6.png                     1200x120   effect  kind=charge   cell=120x120  color=60ff90  gain=0.6  # life drain
e_attack9_3.png                     640x1920   effect  kind=gale     cell=640x240  color=e0e0ff  # storm
e_attack9_4.png                     1200x120   effect  kind=charge   cell=120x120  color=ffe080  gain=0.6  # gathering
e_attack9_6.png                     1800x180   effect  kind=flame    cell=180x180  color=ff8020  gain=0.45  # dragon's breath

# --- monsters' strikes, the player's strikes, chests
enemy_attack0.png                   1080x120   effect  kind=claw     cell=120x120  color=ff4040
tap_attack.png                      1200x120   effect  kind=impact   cell=120x120  color=ffffa0
hamon.png                           128x128    ripple
takarabako.png                      64x16      chests
takarabako_effect.png               960x120    effect  kind=nova    cell=120x120  color=ffd040

# --- battle screen
battle_bg1.png                      640x960    field
goald_bg1.png                       640x64     plate   color=283050  radius=8
goald_bg2.png                       640x64     frame   radius=8
coin.png                            48x48      coin
menu_bg.png                         104x120    button
info_sound_on.png                   56x56      round_button  glyph=speaker   color=e08030
info_line.png                       56x56      round_button  glyph=bubble    color=30b040
info_twitter.png                    56x56      round_button  glyph=bird      color=40a0f0
info_howto.png                      56x56      round_button  glyph=question  color=8060d0
info_rank.png                       56x56      round_button  glyph=crown     color=d0a020
info_game.png                       56x56      round_button  glyph=gamepad   color=d04060
ad_wall.png                         200x200    badge   glyph=gift  color=d04080  accent=ffd040
ksk_now.png                         240x48     badge   glyph=bolt  count=3  color=a03080
waza_bg1.png                        300x56     plate   radius=12
waza_bg2.png                        300x56     frame   radius=12
message_bg.png                      560x160    plate   radius=16
message_bg2.png                     560x160    frame   radius=16
next.png                            1200x120   next_arrow
icon_set.png                        384x768    icon_sheet  sheet=1
icon_set2.png                       384x1536   icon_sheet  sheet=2

# --- menus
def_bg1.png                         460x100    plate   radius=14
def_bg2.png                         460x100    frame   radius=14
item_menu_bg.png                    460x120    button  color=406090
# the bestiary's frame stands centred 300 below its title: 520 high, it ends under the title
zukan_bg1.png                       560x520    plate   color=384070  radius=20
zukan_bg2.png                       560x520    frame   radius=20
zukan_enemy_bg.png                  180x180    plate   color=505888  radius=16
enemy_info_bg.png                   300x140    plate   color=202848  radius=14
vol_bg.png                          320x180    plate   color=202848  radius=16
howto1.png                          560x760    howto   page=1
howto2.png                          560x760    howto   page=2
howto3.png                          560x760    howto   page=3
howto_timeattack.png                560x760    howto   page=ta

# --- story scenes
op_bg.png                           640x480    landscape  mood=night
korekara_1.png                      640x1136   landscape  mood=dawn

# --- music: a few seconds that loop (the victory tune plays once)
bgm_1.wav                           8s         tune
bgm_op.wav                          8s         tune_minor
bgm_ed.wav                          8s         tune
bgm_ksk.wav                         6s         tune
bgm_syouri.wav                      4s         fanfare

# --- sound effects: each the sound of what it goes with (a roar for fire, a crackle for lightning)
se_select.wav                       0.12s      blip
se_seisan.wav                       0.3s       chime
se_tap.wav                          0.15s      hit
se_enemy_attack.wav                 0.3s       hit
se_enemy_show.wav                   0.6s       magic
se_flash.wav                        0.6s       whoosh
se_kiru.wav                         0.3s       slash
se_kiru2.wav                        0.25s      slash
se_kensi.wav                        0.3s       slash
se_busi.wav                         0.5s       slash
se_asasin.wav                       0.35s      slash
se_yumi.wav                         0.35s      whoosh
se_mahou.wav                        0.6s       roar
se_madou.wav                        0.5s       magic
se_jujutu.wav                       0.6s       drone
se_jujutu2.wav                      0.9s       magic
se_sinkan.wav                       0.7s       chime
se_yusya.wav                        0.6s       crackle
se_hime2.wav                        0.5s       magic
se_eisyou.wav                       0.8s       chime
se_inseki.wav                       1.2s       boom
se_ougi.wav                         1.0s       chime
se_ougi11_1.wav                     1.2s       magic
se_maou_delete.wav                  2.0s       boom
se_maou1_2.wav                      0.4s       hit
se_maou1_3.wav                      0.8s       roar
se_maou1_4.wav                      0.7s       roar
se_maou1_5_1.wav                    0.8s       chime
se_maou1_5_2.wav                    0.6s       crackle
se_maou2_3.wav                      0.5s       freeze
se_maou2_4.wav                      0.9s       boom
se_maou3_2.wav                      0.6s       freeze
se_maou3_4.wav                      0.8s       freeze
se_maou3_5.wav                      1.0s       chime
se_maou4_1.wav                      0.4s       hit
se_maou4_2.wav                      1.0s       boom
se_maou4_3.wav                      0.7s       roar
se_maou4_5.wav                      0.5s       whoosh
se_maou5_1.wav                      1.0s       splash
se_maou5_3.wav                      1.0s       splash
se_maou5_4.wav                      0.7s       splash
se_maou6_3.wav                      0.8s       drone
se_maou6_5.wav                      0.7s       drone
se_maou7_2.wav                      0.4s       slash
se_maou7_3.wav                      0.6s       chime
se_maou7_4.wav                      0.8s       magic
se_maou8_1.wav                      0.8s       boom
se_maou8_6.wav                      0.7s       magic
se_maou9_3.wav                      0.9s       whoosh
se_maou9_4_1.wav                    0.9s       magic
)manifest";

}  // namespace assetgen
