<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
        <source><byte value="xd"/>&#x3000;ファイルを読めませんでした。&#x3000;<byte value="xd"/>&#x3000;次の名前で残してあります：&#x3000;<byte value="xd"/>&#x3000;%1&#x3000;<byte value="xd"/></source>
        <translation><byte value="xd"/>  A file could not be read.  <byte value="xd"/>  It has been kept under this name:  <byte value="xd"/>  %1  <byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/>&#x3000;成績をリセットしますか？&#x3000;<byte value="xd"/></source>
        <translation><byte value="xd"/>  Reset the statistics?  <byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/>&#x3000;ゲームと成績を保存できません。&#x3000;<byte value="xd"/>&#x3000;%1&#x3000;<byte value="xd"/></source>
        <translation><byte value="xd"/>  The game and the statistics cannot be saved in  <byte value="xd"/>  %1  <byte value="xd"/></translation>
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
        <source>はい</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ゲームが始まっていません。開始を押してください</source>
        <translation>No game has started. Press Start</translation>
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
        <translation>%1 cannot be picked up: the cards below it do not follow on from it</translation>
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
        <source>%1を戻しました</source>
        <translation>Put back %1</translation>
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
    <message numerus="yes">
        <source>%n枚</source>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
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
        <translation>Cannot go onto %1. A King goes only onto an empty column</translation>
    </message>
    <message>
        <source>%1の上には置けません。%2は%3の上か空いた列に置けます</source>
        <translation>Cannot go onto %1. %2 goes only onto any %3 or an empty column</translation>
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
        <translation><byte value="xd"/><byte value="xd"/><byte value="xd"/>      No win is left      <byte value="xd"/><byte value="xd"/><byte value="xd"/></translation>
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
        <source><byte value="xd"/>&#x3000;ゲームと成績を保存できませんでした。&#x3000;<byte value="xd"/>&#x3000;いまの状態は次に始めたときに戻りません。&#x3000;<byte value="xd"/>&#x3000;%1&#x3000;<byte value="xd"/>&#x3000;%2&#x3000;<byte value="xd"/></source>
        <translation><byte value="xd"/>  The game and the statistics could not be saved.  <byte value="xd"/>  The game as it is now will not come back at the next start.  <byte value="xd"/>  %1  <byte value="xd"/>  %2  <byte value="xd"/></translation>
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
    <message>
        <source>ゲーム数&#x3000;%1<byte value="xd"/>勝ち&#x3000;&#x3000;&#x3000;%2<byte value="xd"/>勝率&#x3000;&#x3000;&#x3000;%3%<byte value="xd"/>連勝&#x3000;&#x3000;&#x3000;%4<byte value="xd"/>最長連勝&#x3000;%5<byte value="xd"/>最短時間&#x3000;%6<byte value="xd"/>最少手数&#x3000;%7</source>
        <translation>Games played: %1<byte value="xd"/>Games won: %2<byte value="xd"/>Share won: %3%<byte value="xd"/>Current run of wins: %4<byte value="xd"/>Longest run of wins: %5<byte value="xd"/>Fastest win: %6<byte value="xd"/>Fewest moves: %7</translation>
    </message>
</context>
</TS>
