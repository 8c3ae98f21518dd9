-- The Hangul-to-Hanja translator of the cataloguing client: its two dictionaries (the
-- Hangul words with their Hanja forms, then the Hanja characters with their Hangul
-- readings), listed in this order by C0180 "GET-D" with their stamps, served from the
-- folder "dict" of the file folder and changed by a client only under a file lock
-- (C0187), held by one staff user until it is given back or, past its minutes, taken
-- over. The Hangul dictionary also has each syllable's forms, from which the client
-- composes a new word's. Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS translator_file(position INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,
  stamp TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS translator_lock(name TEXT PRIMARY KEY, user TEXT NOT NULL, upload TEXT NOT NULL UNIQUE,
  until TEXT NOT NULL);
INSERT OR IGNORE INTO setup(name, value) VALUES ('FILE-LOCK-MINUTES', '30');
INSERT OR IGNORE INTO translator_file(position, name, stamp) VALUES
  (1, 'hangul_hanja.dat', '20240301090000'), (2, 'hanja_hangul.dat', '20240301090000');
INSERT OR IGNORE INTO server_file(folder, name, type, file_date, file_time, print_id, text) VALUES
  ('dict', 'hangul_hanja.dat', 'F', 20240301, 900, 0, '! Hangul to Hanja: words, then the forms of each syllable
한국,韓國
한국어,韓國語
한자,漢字
대학,大學
대학교,大學校
학교,學校
학생,學生
학문,學問
도서,圖書
도서관,圖書館
문학,文學
문화,文化
역사,歷史
사전,辭典
사회,社會
국가,國家
국어,國語
목록,目錄
출판,出版
저자,著者
과학,科學
세계,世界
인간,人間
자연,自然
중국,中國
일본,日本
시인,詩人
시대,時代
고전,古典
현대,現代
전통,傳統
전자,電子
민족,民族
신문,新聞
소설,小說
서점,書店
독서,讀書
경제,經濟
정치,政治
철학,哲學
언어,言語
잡지,雜誌
인물,人物
생활,生活
산수,山水
한,韓
한,漢
국,國
대,大
대,代
학,學
도,圖
서,書
관,館
생,生
문,文
문,問
문,聞
사,史
사,辭
사,社
전,典
전,傳
전,電
가,家
자,字
자,者
자,自
자,子
목,目
록,錄
출,出
판,版
저,著
교,校
화,化
과,科
세,世
계,界
인,人
간,間
연,然
중,中
일,日
본,本
어,語
시,詩
시,時
고,古
현,現
민,民
족,族
산,山
수,水
물,物
신,新
역,歷
회,會
통,統
소,小
설,說
점,店
독,讀
경,經
제,濟
정,政
치,治
철,哲
언,言
잡,雜
지,誌
활,活
'),
  ('dict', 'hanja_hangul.dat', 'F', 20240301, 900, 0, '! Hanja to Hangul: the reading of each character
韓,한
漢,한
國,국
大,대
代,대
學,학
圖,도
書,서
館,관
生,생
文,문
問,문
聞,문
史,사
辭,사
社,사
典,전
傳,전
電,전
家,가
字,자
者,자
自,자
子,자
目,목
錄,록
出,출
版,판
著,저
校,교
化,화
科,과
世,세
界,계
人,인
間,간
然,연
中,중
日,일
本,본
語,어
詩,시
時,시
古,고
現,현
民,민
族,족
山,산
水,수
物,물
新,신
會,회
統,통
小,소
說,설
店,점
讀,독
經,경
濟,제
政,정
治,치
哲,철
言,언
雜,잡
誌,지
活,활
');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('file-not-lockable', 'The server keeps no lock on that file'),
  ('file-changed', 'The file was changed on the server since it was fetched: fetch it again first'),
  ('file-locked', 'The file is locked while a user changes it'),
  ('file-not-locked', 'The file is not locked by this user'),
  ('file-not-taken', 'The sent file could not be taken in');
