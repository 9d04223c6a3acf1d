<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Game</name>
    <message>
        <source><byte value="xd"/>&#x3000;ファイルを読めませんでした。&#x3000;<byte value="xd"/>&#x3000;次の名前で残してあります：&#x3000;<byte value="xd"/>&#x3000;%1&#x3000;<byte value="xd"/></source>
        <translation><byte value="xd"/>  A saved file could not be read.  <byte value="xd"/>  It has been kept as:  <byte value="xd"/>  %1  <byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/>&#x3000;成績をリセットしますか？&#x3000;<byte value="xd"/></source>
        <translation><byte value="xd"/>  Reset the statistics?  <byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/>&#x3000;ゲームと成績を保存できません。&#x3000;<byte value="xd"/>&#x3000;%1&#x3000;<byte value="xd"/></source>
        <translation><byte value="xd"/>  The game and statistics cannot be saved in  <byte value="xd"/>  %1  <byte value="xd"/></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>ゲームが始まっていません。開始を押してください</source>
        <translation>No game in progress. Press Start</translation>
    </message>
    <message>
        <source>カードが落ちている間は取れません</source>
        <translation>Nothing can be picked up while cards are falling</translation>
    </message>
    <message>
        <source>%1列目は空いています</source>
        <translation>Column %1 is empty</translation>
    </message>
    <message>
        <source>%1からは取れません。下のカードが続いていません</source>
        <translation>Cannot pick up the %1: the cards below it are not in sequence</translation>
    </message>
    <message>
        <source>%1を取りました</source>
        <translation>Picked up %1</translation>
    </message>
    <message>
        <source>カードが落ちている間は置けません</source>
        <translation>Nothing can be dropped while cards are falling</translation>
    </message>
    <message>
        <source>%1を戻しました。カーソルは%2</source>
        <translation>Put back %1. The cursor is on %2</translation>
    </message>
    <message>
        <source>%1。%2を持っています</source>
        <translation>%1; holding %2</translation>
    </message>
    <message>
        <source>%1列目の%2</source>
        <translation>column %1, %2</translation>
    </message>
    <message>
        <source>%1列目 %2</source>
        <translation>column %1 %2</translation>
    </message>
    <message>
        <source>前のゲームの続きです。%1</source>
        <translation>Your last game continues. The cursor is on %1</translation>
    </message>
    <message>
        <source>配りました。%1</source>
        <translation>Dealt. The cursor is on %1</translation>
    </message>
    <message>
        <source>%1列目</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>場</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>%1列目の上から%2枚目</source>
        <translation>Column %1, card %2 from the top</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>%1から%2枚</source>
        <translation>%1, a run of %2 cards</translation>
    </message>
    <message>
        <source>%1を%2列目へ</source>
        <translation>%1 to column %2</translation>
    </message>
    <message>
        <source>%1列目は取った列です</source>
        <translation>Column %1 is where the run came from</translation>
    </message>
    <message>
        <source>%1の上には置けません。キングは空いた列にだけ置けます</source>
        <translation>Cannot go on the %1. A King can only go on an empty column</translation>
    </message>
    <message>
        <source>%1の上には置けません。%2は%3の上か空いた列に置けます</source>
        <translation>Cannot go on the %1. The %2 can only go on any %3 or an empty column</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/><byte value="xd"/>&#x3000;&#x3000;&#x3000;おめでとう&#x3000;&#x3000;&#x3000;<byte value="xd"/><byte value="xd"/><byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/><byte value="xd"/>      Congratulations!      <byte value="xd"/><byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/><byte value="xd"/>&#x3000;&#x3000;&#x3000;残念でした&#x3000;&#x3000;&#x3000;<byte value="xd"/><byte value="xd"/><byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/><byte value="xd"/>      Better luck next time      <byte value="xd"/><byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/><byte value="xd"/>&#x3000;&#x3000;&#x3000;もう勝てません&#x3000;&#x3000;&#x3000;<byte value="xd"/><byte value="xd"/><byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/><byte value="xd"/>      This game can no longer be won      <byte value="xd"/><byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/><byte value="xd"/>&#x3000;&#x3000;&#x3000;手が見つかりません&#x3000;&#x3000;&#x3000;<byte value="xd"/><byte value="xd"/><byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/><byte value="xd"/>      No move found      <byte value="xd"/><byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>%1がそろいました</source>
        <translation>%1 cleared</translation>
    </message>
    <message>
        <source>%1移しました</source>
        <translation>Moved %1</translation>
    </message>
    <message>
        <source>%1戻しました</source>
        <translation>Moved back %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>&#x3000;ゲームと成績を保存できませんでした。&#x3000;<byte value="xd"/>&#x3000;いまの状態は次に始めたときに戻りません。&#x3000;<byte value="xd"/>&#x3000;%1&#x3000;<byte value="xd"/>&#x3000;%2&#x3000;<byte value="xd"/></source>
        <translation><byte value="xd"/>  The game and statistics could not be saved.  <byte value="xd"/>  The game as it is now will not come back at the next start.  <byte value="xd"/>  %1  <byte value="xd"/>  %2  <byte value="xd"/></translation>
    </message>
    <message>
        <source>%1を置ける列がありません</source>
        <translation>No column takes %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>&#x3000;このゲームをやめますか？&#x3000;<byte value="xd"/></source>
        <translation><byte value="xd"/>  Quit this game?  <byte value="xd"/></translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message numerus="yes">
        <source>%n枚</source>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
    </message>
    <message>
        <source> </source>
        <translation>, </translation>
    </message>
    <message>
        <source>配りました。場に移るとカーソルは%1</source>
        <translation>Dealt. On the table, the cursor will be on %1</translation>
    </message>
    <message>
        <source>%1：オン</source>
        <translation>%1: on</translation>
    </message>
    <message>
        <source>%1：オフ</source>
        <translation>%1: off</translation>
    </message>
    <message>
        <source>おめでとう。%1</source>
        <translation>Congratulations! %1</translation>
    </message>
    <message>
        <source>%1列目 空き</source>
        <translation>column %1, empty</translation>
    </message>
    <message>
        <source>%1列目 %2</source>
        <comment>a column and its cards</comment>
        <translation>Column %1: %2</translation>
    </message>
    <message>
        <source>もう勝てないので自動で解けません</source>
        <translation>This game can no longer be won, so there is nothing to solve</translation>
    </message>
    <message>
        <source>勝てるか分からないので自動で解けません</source>
        <translation>It is not known whether this game can be won, so it cannot be solved</translation>
    </message>
    <message>
        <source>勝てる</source>
        <translation>Can be won</translation>
    </message>
    <message>
        <source>勝てない</source>
        <translation>Cannot be won</translation>
    </message>
    <message>
        <source>この手で勝てなくなりました（Ctrl+Z で戻せます）</source>
        <translation>After that move the game can no longer be won (Ctrl+Z undoes it)</translation>
    </message>
    <message>
        <source>自動で解きます。何かキーを押すと止まります</source>
        <translation>Solving the game. Press any key to stop</translation>
    </message>
    <message>
        <source>自動で解くのを止めました</source>
        <translation>Stopped solving</translation>
    </message>
    <message>
        <source>勝てる所まで戻す</source>
        <translation>Back to where it could be won</translation>
    </message>
    <message>
        <source>番号は 1 から 4294967295 までです。</source>
        <translation>The number must be from 1 to 4294967295.</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <comment>the deal&apos;s number, then the deal said</comment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>配りの番号 (1～4294967295) か符号 (英数字40文字):</source>
        <translation>Deal number (1 to 4294967295) or code (40 letters and digits):</translation>
    </message>
    <message>
        <source>番号は数字だけで、符号は英数字だけで入力してください。</source>
        <translation>Type a number in digits only, or a code in letters and digits only.</translation>
    </message>
    <message>
        <source>符号は英数字40文字です。</source>
        <translation>A code has 40 letters and digits.</translation>
    </message>
    <message>
        <source>この符号はどこかの文字が違います。</source>
        <translation>This code has a wrong character somewhere.</translation>
    </message>
    <message>
        <source>取れません</source>
        <comment>a refusal in a word</comment>
        <translation>Cannot pick up</translation>
    </message>
    <message>
        <source>置けません</source>
        <comment>a refusal in a word</comment>
        <translation>Cannot go there</translation>
    </message>
    <message>
        <source>空いた列です</source>
        <comment>a refusal in a word</comment>
        <translation>Empty column</translation>
    </message>
    <message>
        <source>開始を押してください</source>
        <comment>a refusal in a word</comment>
        <translation>Press Start</translation>
    </message>
    <message>
        <source>自動で解けません</source>
        <comment>a refusal in a word</comment>
        <translation>Cannot solve</translation>
    </message>
    <message>
        <source>最近のゲーム</source>
        <translation>Last games</translation>
    </message>
    <message>
        <source>この配りで遊ぶ</source>
        <translation>Play this deal</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>ネルヴォの遊び方</source>
        <translation>How to play Nelvo</translation>
    </message>
    <message>
        <source># ネルヴォの遊び方

## 目的

10の列に表向きに配られた52枚のカードを、スートごとにキングからエースまでの13枚にそろえて、場から消していきます。4組すべて消せば勝ちです。

## 始め方

- **開始**：カードを配ります。もう一度押すと、前と同じ配り方でやり直します。
- **新しいゲーム**（F2、Ctrl+N）：カードを切ってから配ります。
- **ギブアップ**：このゲームをやめます。
- **終了**（Ctrl+Q）：ゲームを閉じます。

一手でも動かしたゲームを開始、新しいゲーム、ギブアップでやめるときは、「このゲームをやめますか？」と確かめます。Y で「はい」、N か Esc で「いいえ」です。

ゲームの合間は、下の行に「開始か新しいゲームで始めます」と出ます。

## 並び

あるカードと、その下にあるカードすべてを、まとめて動かせます。ただし、下へ同じスートで1つずつランクが下がっていなければなりません（たとえばハートの9、8、7）。これを「並び」と呼びます。列のいちばん下のカードは、1枚だけでいつでも並びです。

## 置ける場所

- 空いた列には、どの並びでも置けます。
- カードのある列には、いちばん下のカードが並びの先頭より1つ上のランクのときだけ置けます。スートは問いません。
- キングから始まる並びは、空いた列にだけ置けます。

## そろった組

列の下がキングからエースまで同じスートの13枚になると、その13枚は場から落ちて消えます。4組とも消えれば勝ちです。

## マウス

- 並びの先頭のカードを左ボタンで押したままドラッグし、置きたい列の近くで放します。置けないときは元に戻り、下の行に理由が出ます。
- カードをダブルクリックすると、その並びを置ける列へ動かします。同じスートの続きになる列、なければ置ける列、なければ空いた列の順に選び、同じなら左の列です。
- 並びを持っている間は、置ける列のいちばん下のカード（空いた列なら印）が白い枠で、いま放すと置かれる列がだいだい色の太い枠で囲まれます。置く先のカードの上では、持っている並びが透けてそのカードが見えます。
- 右クリックか、終了の左の「メニュー」でメニューが開きます。

## キーボード

- **Tab**：ボタンを順に回り、ギブアップの次は場です。場では、カードに枠が出ます。
- **← →**、**1**〜**9**、**0**：列を選びます（0 は10列目）。
- **↑ ↓ Home End**：列の中でカードを選びます。
- **Enter**、**Space**：枠のカードからの並びを取り、列を選んでもう一度押すと置きます。取っている間は、置ける列が白い枠で、カーソルの列が置ける列ならだいだい色の枠で囲まれます。
- **Esc**：取った並びを戻します。
- **C**：枠のある列のカードを上から読み上げます。
- **L**：どの列も、いちばん下のカードを読み上げます。
- **Menu**、**Shift+F10**：メニューを開きます。
- **F1**：このヘルプを開きます。
- **F11**：全画面表示にします。もう一度押すか **Esc** で戻ります。

## ヒント

**H** を押すと、勝てる手順を探して次の一手を見せます。動かす並びは色が反転し、置く先は枠で囲まれます。次に何かを操作するか、5秒たつと消えます。もう勝てないときは「もう勝てません」、時間内に見つからないときは「手が見つかりません」と出ます。「もう勝てません」のときに、まだ勝てた所がこのゲームにあれば「勝てる所まで戻す」を押すと、そこまで手を戻します。

## 勝てるか

配ったあとと一手ごとに、このゲームがまだ勝てるかを調べて、下の行の最後に出します。「勝てる」は勝つ手順が見つかったこと、「勝てない」はどう動かしても勝てないと確かめたことです。調べている間と、2秒で分からなかったときは何も出ません。勝てた手から勝てない手を指すと「この手で勝てなくなりました（Ctrl+Z で戻せます）」と出ます。メニューの「勝てるか表示」を選ぶと、出さなくなり、調べもしません。もう一度選ぶと出ます。初めは出ます。

## 自動で解く

**A** かメニューの「自動で解く」で、勝てるゲームを0.4秒に一手ずつ最後まで動かして見せます。何かキーを押すか、クリックするか、メニューを開くと止まります。動かした手はそのまま残り、戻せます。勝てないときや、勝てるか分からないときは、そう出て動きません。

## 元に戻す・やり直す

**Ctrl+Z** で最後の手を戻します。ゲームの中なら何手でも戻せます。**Ctrl+Y** か **Ctrl+Shift+Z** で戻した手をやり直します。新しい手を動かすと、戻した手は消えます。

## 下の行

ボタンの間に、手数、このゲームの時間、そろった組の数が出ます。置けなかったときは、その理由が3秒出ます。勝ったあとは、そのゲームの時間と手数が出て、最短時間か最少手数なら「新記録」と出ます。

時間は最初の一手から数え、それまでは0:00です。ウィンドウを最小化したり隠したりしている間と、ゲームの箱（やめるかの確かめ、成績など）が開いている間は止まります。成績に残る時間もこの時間です。

## アニメーション

ダブルクリック、キー、元に戻す、やり直す、自動で解くで動いた並びは、元の場所から新しい場所へ、先頭のカードから順にすべって動きます（0.15〜0.22秒）。置けずに戻る並びは0.12秒で戻り、ドラッグして放した並びは0.08秒で列に収まります。配るときは、列ごとに約0.6秒で並びます。動いている間にキーを押したりクリックしたりすると、カードはすぐに置き終わり、それから次の操作をします。ゲームの中身は動きを待たずに変わっています。

メニューの「アニメーション」で、「標準」、「速い」（半分の時間）、「なし」（動かさずにすぐ描く）を選べます。選んだものは保存されます。初めは、デスクトップがアニメーションを切っていれば「なし」、そうでなければ「標準」です。

## 配りの番号

どの配りにも名前があります。メニューの「番号で配る…」（Ctrl+G）に1から4294967295までの番号を入れると、その番号の配りを配ります。同じ番号は、どのパソコンでも同じ配りです。新しいゲームで配った配りには英数字40文字の符号が付き、下の行の最後に初めの6文字が出ます。符号も「番号で配る…」に入れられます。「この配りの番号をコピー」で、番号か符号をクリップボードに入れられます。「今日の配り」は、その日の日付から決まる、勝てると確かめた配りで、その日はだれにも同じです。

## 成績

メニューの「成績」で、ゲーム数、勝ち、勝率、連勝、最長連勝、最短時間、最少手数を見られます。ゲームは最初の一手から数えます。ギブアップしたり、途中で開始や新しいゲームを押したりすると負けです。ヒント、自動で解く、勝てる所まで戻すを使ったゲームも同じように数え、勝てば「助けあり」にも数えます。「リセット」で成績を消せます。成績には、今日の配りに勝ったか、何日続けて勝ったか、最近の20ゲームも出ます。一覧で選んで「この配りで遊ぶ」を押すと、その配りをもう一度配ります。

## 効果音

メニューの「効果音」を選ぶと、並びを取る、置く、戻す、置けない、組がそろう、配る、勝つ、ギブアップ、ヒントのたびに短い音が鳴ります。もう一度選ぶと鳴らなくなります。初めは鳴りません。音の大きさはデスクトップの音量で変えます。音はどれも、このゲームが自分で合成したものです。

## 見た目

メニューの「見た目」→「カード」で、カードの絵柄を選べます。「4色」はスートごとに色を分けます（スペードは黒、ハートは赤、ダイヤは青、クラブは緑）。「大きな数字」は隅の数字とスートを大きくし、重なったカードでも読みやすくします。二つは一緒に使えます。「標準」で元の絵柄に戻ります。選んだ絵柄は保存されます。「見た目」→「場」で、場の色を「青緑」（元の色、初め）、「緑」、「紺」、「灰」から選べます。青緑以外では、空いた列の印が場の色の柔らかい枠になります。選んだ場はすぐに描き直され、保存されます。「見た目」→「デスクトップに合わせる」に印を付けると、ボタンの並ぶ帯、ボタン、状態の行、箱、メニューとヘルプがデスクトップの部品の形と色になります（暗いデスクトップなら暗く）。場とカードは選んだ見た目のままです。初めは印がなく、元の見た目です。これも保存されます。

## 保存

遊んでいるゲームと成績は自動で保存され、次に起動すると、戻せる手も時間もそのままに続きから遊べます。
</source>
        <translation># How to play Nelvo

## The aim

The 52 cards are dealt face up into ten columns. Gather each suit from King down to Ace, thirteen cards, and they leave the table. Clear all four suits to win.

## Starting

- **Start**: deals the cards. Pressed again, it deals the same cards again.
- **New game** (F2, Ctrl+N): shuffles, then deals.
- **Give up**: ends this game.
- **Close** (Ctrl+Q): closes the game.

Before Start, New game or Give up end a game in which a move was made, they ask &quot;Quit this game?&quot;. Y answers yes; N or Esc answers no.

Between games the line at the bottom says &quot;Start or New game deals&quot;.

## Runs

A card moves together with all the cards below it, when they are of one suit and each is one rank lower than the one above it (for example the 9, 8 and 7 of hearts). This is a run. The last card of a column is always a run on its own.

## Where a run may go

- Any run may go onto an empty column.
- Onto a column with cards only when its last card is one rank higher than the run&apos;s first card, whatever its suit.
- A run that starts with a King goes only onto an empty column.

## Suits cleared

When a column ends in the thirteen cards of one suit from King to Ace, those cards fall off the table. When all four have gone, you have won.

## The mouse

- Hold the left button on a run&apos;s first card, drag it and let go near the column where it is to go. A run that may not go there goes back, and the line at the bottom says why.
- A double click on a card moves its run: to a column where it continues its own suit, else to a column that takes it, else to an empty column; the leftmost of equals.
- While a run is held, the last card (or the mark) of every column that would take it has a white frame, and the column a release now would choose a broad orange one. Over the card it would land on, the held run lets that card show through.
- A right click, or Menu left of Close, opens the menu.

## The keyboard

- **Tab**: goes round the buttons; after Give up comes the table, where a frame marks a card.
- **Left, Right**, **1** to **9**, **0**: choose a column (0 is the tenth).
- **Up, Down, Home, End**: choose a card in the column.
- **Enter**, **Space**: pick up the run from the framed card; choose a column and press again to put it there. While it is held, the columns that would take it have a white frame, and the cursor&apos;s column, where it would take it, an orange one.
- **Esc**: puts the picked run back.
- **C**: reads out the cursor&apos;s column from the top.
- **L**: reads out the last card of every column.
- **Menu**, **Shift+F10**: open the menu.
- **F1**: opens this help.
- **F11**: full screen; press it again, or **Esc**, to leave it.

## The hint

**H** looks for a way to win and shows the next move: the run to move inverted, and where it goes framed. It goes at the next key, click or move, or after five seconds. When no win is left it says &quot;No win is left&quot;; when no move is found in time, &quot;No move found&quot;. When no win is left but the game could still be won at an earlier move, &quot;Back to where it could be won&quot; takes the moves back to there.

## Can it be won?

After the deal and after every move the game looks at whether it can still be won, and says so at the end of the bottom line: &quot;Can be won&quot; when a way to win has been found, &quot;Cannot be won&quot; when no way of moving the cards can win. While it looks, and when it cannot tell within two seconds, nothing is shown. A move that takes a game that could be won to one that cannot says &quot;That move lost the game (Ctrl+Z takes it back)&quot;. Choosing &quot;Show whether it can be won&quot; in the menu stops it showing and looking; choosing it again brings it back. It is on at first.

## Solve

**A**, or &quot;Solve&quot; in the menu, plays a game that can be won to its end, a move every 0.4 seconds. Any key, click or opening the menu stops it; the moves it made stay, and can be taken back. When the game cannot be won, or it is not known whether it can, it says so and plays nothing.

## Undo and redo

**Ctrl+Z** takes back the last move, as often as you like within a game. **Ctrl+Y** or **Ctrl+Shift+Z** makes it again. A new move forgets the moves taken back.

## The bottom line

Between the buttons are the moves made, the time of this game and the suits cleared. When a move is refused, it says why for three seconds. After a win it shows that game&apos;s time and moves, with &quot;New record&quot; when either is the best so far.

The time counts from the first move and shows 0:00 until then. It stops while the window is minimised or hidden and while a box of the game (the question before a game ends, the statistics and the like) is open. That is the time the statistics keep.

## Animations

A run moved by a double click, the keys, undo, redo or Solve slides from where it lay to its new place, its first card leading (0.15 to 0.22 s). A run that may not go where it was let go slides back in 0.12 s, and a dragged run that is dropped settles into its column in 0.08 s. A deal lays the cards out column by column in about 0.6 s. A key or a click while cards move puts them in their places at once before it acts: the game has already changed and never waits for a picture.

Animation in the menu chooses Normal, Fast (half the time) or None (every change drawn at once). The choice is kept. At first it is None where the desktop has turned animations off, and Normal otherwise.

## Deal numbers

Every deal has a name. Deal by number… (Ctrl+G) in the menu takes a number from 1 to 4294967295 and deals that deal; the same number gives the same deal on every computer. A deal of New game gets a code of 40 letters and digits, whose first six show at the end of the status line; Deal by number… takes a code too. Copy this deal&apos;s number puts the number or the code on the clipboard. Today&apos;s deal is chosen by the date and proven winnable, the same for everyone that day.

## Statistics

Statistics in the menu shows the games, wins, share won, current and longest run of wins, fastest win and fewest moves. A game counts from its first move; giving up, or Start or New game in the middle of a game, counts as a loss. Games where the hint, Solve or Back to where it could be won were used count the same, and their wins also count as won with help. Reset clears the statistics. The statistics also show whether today&apos;s deal was won, how many days in a row had their deal won, and the last 20 games; choose one in the list and Play this deal deals it again.

## Sound

Choosing Sound in the menu plays a short sound at every pick, drop, run put back, refusal, suit cleared, deal, win, give-up and hint. Choosing it again turns the sounds off; they are off at first. The desktop&apos;s volume sets how loud they are. Every sound is synthesised by the game itself.

## Look

Look, then Cards, in the menu chooses how the cards are drawn. Four colours gives each suit a colour of its own (spades black, hearts red, diamonds blue, clubs green). Large numbers draws the rank and suit in the corners large, easy to read on cards that others overlap. The two go together. Standard gives back the original cards. The choice is kept. Look, then Table, chooses the table: Teal (the original, at first), Green, Navy or Grey. On every table but teal the marks of empty columns are a soft frame in tones of the table. The table is painted again at once and the choice is kept. Look, then Follow the desktop, when checked, gives the button bar, its buttons, the status line, the boxes, the menu and the help the desktop&apos;s own style and colours (dark on a dark desktop); the table and the cards keep the look chosen for them. It is unchecked at first, in the original look, and the choice is kept.

## Saving

The game in progress and the statistics are saved by themselves; at the next start the game goes on where it was, with its moves to take back and its time.
</translation>
    </message>
</context>
<context>
    <name>TCard</name>
    <message>
        <source>クラブ</source>
        <translation>Clubs</translation>
    </message>
    <message>
        <source>ダイヤ</source>
        <translation>Diamonds</translation>
    </message>
    <message>
        <source>ハート</source>
        <translation>Hearts</translation>
    </message>
    <message>
        <source>スペード</source>
        <translation>Spades</translation>
    </message>
    <message>
        <source>ジャック</source>
        <translation>Jack</translation>
    </message>
    <message>
        <source>クイーン</source>
        <translation>Queen</translation>
    </message>
    <message>
        <source>キング</source>
        <translation>King</translation>
    </message>
    <message>
        <source>エース</source>
        <translation>Ace</translation>
    </message>
    <message>
        <source>%1の%2</source>
        <translation>%2 of %1</translation>
    </message>
</context>
<context>
    <name>TFormNelvo</name>
    <message>
        <source>場のメニュー</source>
        <translation>Table menu</translation>
    </message>
    <message>
        <source>トランプソリテア&#x3000;ネルヴォ&#x3000;</source>
        <translation>Playing-Card Solitaire Nelvo</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>新しいゲーム</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>ギブアップ</source>
        <translation>Give up</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>成績</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>勝てる配りだけ</source>
        <translation>Winnable deals only</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>効果音</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>見た目</source>
        <translation>Look</translation>
    </message>
    <message>
        <source>カード</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>4色</source>
        <translation>Four colours</translation>
    </message>
    <message>
        <source>大きな数字</source>
        <translation>Large numbers</translation>
    </message>
    <message>
        <source>自動で解く</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>勝てるか表示</source>
        <translation>Show whether it can be won</translation>
    </message>
    <message>
        <source>番号で配る…</source>
        <translation>Deal by number…</translation>
    </message>
    <message>
        <source>今日の配り</source>
        <translation>Today&apos;s deal</translation>
    </message>
    <message>
        <source>場</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>青緑</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>紺</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>灰</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>アニメーション</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>速い</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>デスクトップに合わせる</source>
        <translation>Follow the desktop</translation>
    </message>
    <message>
        <source>この配りの番号をコピー</source>
        <translation>Copy this deal&apos;s number</translation>
    </message>
    <message>
        <source>メニュー</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>標準</source>
        <comment>animation speed</comment>
        <translation>Normal</translation>
    </message>
</context>
<context>
    <name>TFormTrump</name>
    <message>
        <source>FormTrump</source>
        <translation>FormTrump</translation>
    </message>
</context>
<context>
    <name>TStatistics</name>
    <message numerus="yes">
        <source>%n秒</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n分</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>minutes, then seconds</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>勝ち</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>負け</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>%1&#x3000;%2&#x3000;%3&#x3000;%4&#x3000;%5手</source>
        <translation>%1   %2   %3   %4   %5 moves</translation>
    </message>
    <message>
        <source>%1&#x3000;助けあり</source>
        <translation>%1   with help</translation>
    </message>
    <message>
        <source>今日の配り&#x3000;%1<byte value="xd"/>連続で勝った日&#x3000;%2</source>
        <translation>Today&apos;s deal: %1<byte value="xd"/>Days won in a row: %2</translation>
    </message>
    <message>
        <source>まだ</source>
        <translation>not won yet</translation>
    </message>
    <message>
        <source>ゲーム数&#x3000;%1<byte value="xd"/>勝ち&#x3000;&#x3000;&#x3000;%2<byte value="xd"/>助けなし&#x3000;%9<byte value="xd"/>助けあり&#x3000;%8<byte value="xd"/>勝率&#x3000;&#x3000;&#x3000;%3%<byte value="xd"/>連勝&#x3000;&#x3000;&#x3000;%4<byte value="xd"/>最長連勝&#x3000;%5<byte value="xd"/>最短時間&#x3000;%6<byte value="xd"/>最少手数&#x3000;%7</source>
        <translation>Games played: %1<byte value="xd"/>Games won: %2<byte value="xd"/>Won without help: %9<byte value="xd"/>Won with help: %8<byte value="xd"/>Share won: %3%<byte value="xd"/>Current run of wins: %4<byte value="xd"/>Longest run of wins: %5<byte value="xd"/>Fastest win: %6<byte value="xd"/>Fewest moves: %7</translation>
    </message>
    <message>
        <source>ゲーム数%1、勝ち%2、うち助けなしの勝ち%9、助けを借りた勝ち%8、勝率%3%、連勝%4、最長連勝%5、最短時間%6、最少手数%7</source>
        <translation>Games played %1, games won %2, won without help %9, won with help %8, share won %3%, current run of wins %4, longest run of wins %5, fastest win %6, fewest moves %7</translation>
    </message>
</context>
<context>
    <name>TStatusLine</name>
    <message>
        <source>手数 %1&#x3000;時間 %2&#x3000;そろった組 %3/4</source>
        <translation>Moves %1   Time %2   Suits cleared %3/4</translation>
    </message>
    <message>
        <source>勝ち&#x3000;時間 %1&#x3000;手数 %2&#x3000;新記録</source>
        <translation>Won   Time %1   Moves %2   New record</translation>
    </message>
    <message>
        <source>勝ち&#x3000;時間 %1&#x3000;手数 %2</source>
        <translation>Won   Time %1   Moves %2</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <comment>the figures, then the verdict</comment>
        <translation>%1   %2</translation>
    </message>
    <message>
        <source>%1&#x3000;%2&#x3000;%3/4</source>
        <translation>%1   %2   %3/4</translation>
    </message>
    <message>
        <source>番号 %1</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <comment>the figures, then the deal&apos;s number</comment>
        <translation>%1   %2</translation>
    </message>
    <message>
        <source>符号 %1…</source>
        <translation>Code %1…</translation>
    </message>
    <message>
        <source>開始か新しいゲームで始めます。メニューは右クリック、メニューキーか「メニュー」で開きます</source>
        <translation>Start or New game deals. Right-click, the Menu key or Menu opens the menu</translation>
    </message>
</context>
</TS>
