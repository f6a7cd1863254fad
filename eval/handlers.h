// Handlers of the PrimitiveTable, grouped by the file that defines them.
#pragma once

#include "memory/node.h"

namespace koral {

// eval/ (several files)
Node* primEval();                 // EVAL
Node* primApply();                // APPLY
Node* primFuncall();              // FUNCALL
Node* primMacroexpand();          // MACROEXPAND
Node* primMacroexpand1();         // MACROEXPAND-1
Node* primValues();               // VALUES
Node* primMultipleValueCall();    // MULTIPLE-VALUE-CALL
Node* primMultipleValueProg1();   // MULTIPLE-VALUE-PROG1
Node* primNthValue();             // NTH-VALUE
Node* primQuote();                // QUOTE
Node* primFunction();             // FUNCTION
Node* primLambda();               // LAMBDA
Node* primSetq();                 // SETQ
Node* primDefun();                // DEFUN
Node* primDefmacro();             // DEFMACRO
Node* primProgn();                // PROGN
Node* primIf();                   // IF
Node* primLet();                  // LET
Node* primLetStar();              // LET*
Node* primErrset();               // ERRSET
Node* primBackquote();            // BACKQUOTE
Node* primSetf();                 // SETF
Node* primPsetf();                // PSETF
Node* primPsetq();                // PSETQ
Node* primProgv();                // PROGV
Node* primProg1();                // PROG1
Node* primProg2();                // PROG2
Node* primFlet();                 // FLET
Node* primLabels();               // LABELS
Node* primMacrolet();             // MACROLET
Node* primTrace();                // TRACE
Node* primUntrace();              // UNTRACE
Node* primComplement();           // COMPLEMENT
Node* primGetLambdaExpression();  // GET-LAMBDA-EXPRESSION
Node* primCond();                 // COND
Node* primAnd();                  // AND
Node* primOr();                   // OR
Node* primError();                // ERROR
Node* primCerror();               // CERROR
Node* primBreak();                // BREAK
Node* primBaktrace();             // BAKTRACE
Node* primEvalhook();             // EVALHOOK
Node* primApplyhook();            // APPLYHOOK
Node* primTopLevel();             // TOP-LEVEL
Node* primCleanUp();              // CLEAN-UP
Node* primContinue();             // CONTINUE
Node* primCase();                 // CASE
Node* primWhen();                 // WHEN
Node* primUnless();               // UNLESS
Node* primBlock();                // BLOCK
Node* primReturn();               // RETURN
Node* primReturnFrom();           // RETURN-FROM
Node* primTagbody();              // TAGBODY
Node* primGo();                   // GO
Node* primProg();                 // PROG
Node* primProgStar();             // PROG*
Node* primLoop();                 // LOOP
Node* primDo();                   // DO
Node* primDoStar();               // DO*
Node* primDolist();               // DOLIST
Node* primDotimes();              // DOTIMES
Node* primCatch();                // CATCH
Node* primThrow();                // THROW
Node* primUnwindProtect();        // UNWIND-PROTECT
Node* primEq();                   // EQ
Node* primEql();                  // EQL
Node* primEqual();                // EQUAL
Node* primNull();                 // NULL
Node* primAtom();                 // ATOM
Node* primSymbolp();              // SYMBOLP
Node* primNumberp();              // NUMBERP
Node* primBoundp();               // BOUNDP
Node* primListp();                // LISTP
Node* primConsp();                // CONSP
Node* primIntegerp();             // INTEGERP
Node* primFloatp();               // FLOATP
Node* primStringp();              // STRINGP
Node* primArrayp();               // ARRAYP
Node* primStreamp();              // STREAMP
Node* primObjectp();              // OBJECTP
Node* primCharacterp();           // CHARACTERP
Node* primComplexp();             // COMPLEXP
Node* primRationalp();            // RATIONALP
Node* primFboundp();              // FBOUNDP
Node* primCar();                  // CAR
Node* primCdr();                  // CDR
Node* primCaar();                 // CAAR
Node* primCadr();                 // CADR
Node* primCdar();                 // CDAR
Node* primCddr();                 // CDDR
Node* primCaaar();                // CAAAR
Node* primCaadr();                // CAADR
Node* primCadar();                // CADAR
Node* primCaddr();                // CADDR
Node* primCdaar();                // CDAAR
Node* primCdadr();                // CDADR
Node* primCddar();                // CDDAR
Node* primCdddr();                // CDDDR
Node* primCaaaar();               // CAAAAR
Node* primCaaadr();               // CAAADR
Node* primCaadar();               // CAADAR
Node* primCaaddr();               // CAADDR
Node* primCadaar();               // CADAAR
Node* primCadadr();               // CADADR
Node* primCaddar();               // CADDAR
Node* primCadddr();               // CADDDR
Node* primCdaaar();               // CDAAAR
Node* primCdaadr();               // CDAADR
Node* primCdadar();               // CDADAR
Node* primCdaddr();               // CDADDR
Node* primCddaar();               // CDDAAR
Node* primCddadr();               // CDDADR
Node* primCdddar();               // CDDDAR
Node* primCddddr();               // CDDDDR
Node* primCons();                 // CONS
Node* primList();                 // LIST
Node* primGc();                   // GC
Node* primExpand();               // EXPAND
Node* primAlloc();                // ALLOC
Node* primRoom();                 // ROOM
Node* primTypeOf();               // TYPE-OF
Node* primTopLevelLoop();         // TOP-LEVEL-LOOP
Node* primResetSystem();          // RESET-SYSTEM

// eval/symbol_primitives.cpp
Node* primSet();             // SET
Node* primGensym();          // GENSYM
Node* primMakeSymbol();      // MAKE-SYMBOL
Node* primIntern();          // INTERN
Node* primSymbolName();      // SYMBOL-NAME
Node* primSymbolValue();     // SYMBOL-VALUE
Node* primSymbolFunction();  // SYMBOL-FUNCTION
Node* primSymbolPlist();     // SYMBOL-PLIST

// eval/property_lists.cpp
Node* primGet();      // GET
Node* primGetf();     // GETF
Node* primPutprop();  // PUTPROP
Node* primRemprop();  // REMPROP

// eval/hashing.cpp
Node* primHash();  // HASH

// eval/predicates.cpp
Node* primEndp();           // ENDP
Node* primOpenStreamP();    // OPEN-STREAM-P
Node* primInputStreamP();   // INPUT-STREAM-P
Node* primOutputStreamP();  // OUTPUT-STREAM-P

// eval/declarations.cpp
Node* primDefconstant();    // DEFCONSTANT
Node* primDefparameter();   // DEFPARAMETER
Node* primDefvar();         // DEFVAR
Node* primMarkAsSpecial();  // MARK-AS-SPECIAL
Node* primMakunbound();     // MAKUNBOUND
Node* primFmakunbound();    // FMAKUNBOUND
Node* primSpecialp();       // SPECIALP
Node* primConstantp();      // CONSTANTP

// types/number_primitives.cpp
Node* primAdd();             // +
Node* primSubtract();        // -
Node* primMultiply();        // *
Node* primDivide();          // /
Node* primOnePlus();         // 1+
Node* primOneMinus();        // 1-
Node* primMin();             // MIN
Node* primMax();             // MAX
Node* primLess();            // <
Node* primLessOrEqual();     // <=
Node* primNumEqual();        // =
Node* primNumNotEqual();     // /=
Node* primGreaterOrEqual();  // >=
Node* primGreater();         // >
Node* primMinusp();          // MINUSP
Node* primPlusp();           // PLUSP
Node* primZerop();           // ZEROP
Node* primEvenp();           // EVENP
Node* primOddp();            // ODDP
Node* primFloat();           // FLOAT
Node* primRational();        // RATIONAL
Node* primNumerator();       // NUMERATOR
Node* primDenominator();     // DENOMINATOR
Node* primComplex();         // COMPLEX
Node* primConjugate();       // CONJUGATE
Node* primRealpart();        // REALPART
Node* primImagpart();        // IMAGPART

// types/number_division.cpp
Node* primTruncate();  // TRUNCATE
Node* primFloor();     // FLOOR
Node* primCeiling();   // CEILING
Node* primRound();     // ROUND
Node* primRem();       // REM
Node* primMod();       // MOD
Node* primGcd();       // GCD
Node* primLcm();       // LCM

// types/number_math.cpp
Node* primExpt();   // EXPT
Node* primLog();    // LOG
Node* primSqrt();   // SQRT
Node* primExp();    // EXP
Node* primSin();    // SIN
Node* primCos();    // COS
Node* primTan();    // TAN
Node* primAsin();   // ASIN
Node* primAcos();   // ACOS
Node* primAtan();   // ATAN
Node* primAbs();    // ABS
Node* primPhase();  // PHASE

// types/number_bits.cpp
Node* primLogand();         // LOGAND
Node* primLogior();         // LOGIOR
Node* primLogxor();         // LOGXOR
Node* primLogeqv();         // LOGEQV
Node* primLognand();        // LOGNAND
Node* primLognor();         // LOGNOR
Node* primLogandc1();       // LOGANDC1
Node* primLogandc2();       // LOGANDC2
Node* primLogorc1();        // LOGORC1
Node* primLogorc2();        // LOGORC2
Node* primLogtest();        // LOGTEST
Node* primLognot();         // LOGNOT
Node* primLogbitp();        // LOGBITP
Node* primLogcount();       // LOGCOUNT
Node* primIntegerLength();  // INTEGER-LENGTH
Node* primAsh();            // ASH

// types/number_random.cpp
Node* primRandom();           // RANDOM
Node* primMakeRandomState();  // MAKE-RANDOM-STATE

// io/reader.cpp
Node* primRead();  // READ

// io/printer.cpp
Node* primPrint();      // PRINT
Node* primPrin1();      // PRIN1
Node* primPrinc();      // PRINC
Node* primTerpri();     // TERPRI
Node* primFlatsize();   // FLATSIZE
Node* primFlatc();      // FLATC
Node* primPprint();     // PPRINT
Node* primFreshLine();  // FRESH-LINE

// io/packages.cpp
Node* primMakePackage();              // MAKE-PACKAGE
Node* primInPackage();                // IN-PACKAGE
Node* primExport();                   // EXPORT
Node* primUnexport();                 // UNEXPORT
Node* primImport();                   // IMPORT
Node* primSymbolPackage();            // SYMBOL-PACKAGE
Node* primUsePackage();               // USE-PACKAGE
Node* primUnusePackage();             // UNUSE-PACKAGE
Node* primPackageUseList();           // PACKAGE-USE-LIST
Node* primPackageUsedByList();        // PACKAGE-USED-BY-LIST
Node* primPackageShadowingSymbols();  // PACKAGE-SHADOWING-SYMBOLS
Node* primPackageName();              // PACKAGE-NAME
Node* primPackageNicknames();         // PACKAGE-NICKNAMES
Node* primPackageObarray();           // PACKAGE-OBARRAY
Node* primPackageValidP();            // PACKAGE-VALID-P
Node* primListAllPackages();          // LIST-ALL-PACKAGES
Node* primUnintern();                 // UNINTERN
Node* primShadow();                   // SHADOW
Node* primShadowingImport();          // SHADOWING-IMPORT
Node* primFindPackage();              // FIND-PACKAGE
Node* primFindSymbol();               // FIND-SYMBOL
Node* primDeletePackage();            // DELETE-PACKAGE
Node* primRenamePackage();            // RENAME-PACKAGE
Node* primFindAllSymbols();           // FIND-ALL-SYMBOLS

// io/streams.cpp
Node* primClose();                   // CLOSE
Node* primReadChar();                // READ-CHAR
Node* primPeekChar();                // PEEK-CHAR
Node* primWriteChar();               // WRITE-CHAR
Node* primReadLine();                // READ-LINE
Node* primMakeStringInputStream();   // MAKE-STRING-INPUT-STREAM
Node* primMakeStringOutputStream();  // MAKE-STRING-OUTPUT-STREAM
Node* primGetOutputStreamString();   // GET-OUTPUT-STREAM-STRING
Node* primGetOutputStreamList();     // GET-OUTPUT-STREAM-LIST

// io/format.cpp
Node* primFormat();  // FORMAT

// io/loader.cpp
Node* primLoad();  // LOAD

// host/host_primitives.cpp
Node* primTime();                 // TIME
Node* primGetInternalRunTime();   // GET-INTERNAL-RUN-TIME
Node* primGetInternalRealTime();  // GET-INTERNAL-REAL-TIME
Node* primExit();                 // EXIT
Node* primPeek();                 // PEEK
Node* primPoke();                 // POKE
Node* primAddressOf();            // ADDRESS-OF
Node* primGetWorkingDirectory();  // GET-WORKING-DIRECTORY
Node* primSetWorkingDirectory();  // SET-WORKING-DIRECTORY
Node* primSystem();               // SYSTEM
Node* primGetKey();               // GET-KEY

// types/strings.cpp
Node* primString();             // STRING
Node* primChar();               // CHAR
Node* primStringLt();           // STRING<
Node* primStringLe();           // STRING<=
Node* primStringEq();           // STRING=
Node* primStringNe();           // STRING/=
Node* primStringGe();           // STRING>=
Node* primStringGt();           // STRING>
Node* primStringLessp();        // STRING-LESSP
Node* primStringNotGreaterp();  // STRING-NOT-GREATERP
Node* primStringEqual();        // STRING-EQUAL
Node* primStringNotEqual();     // STRING-NOT-EQUAL
Node* primStringNotLessp();     // STRING-NOT-LESSP
Node* primStringGreaterp();     // STRING-GREATERP
Node* primStringUpcase();       // STRING-UPCASE
Node* primStringDowncase();     // STRING-DOWNCASE
Node* primStringCapitalize();   // STRING-CAPITALIZE
Node* primNstringUpcase();      // NSTRING-UPCASE
Node* primNstringDowncase();    // NSTRING-DOWNCASE
Node* primNstringCapitalize();  // NSTRING-CAPITALIZE
Node* primStringTrim();         // STRING-TRIM
Node* primStringLeftTrim();     // STRING-LEFT-TRIM
Node* primStringRightTrim();    // STRING-RIGHT-TRIM

// types/characters.cpp
Node* primCharInt();          // CHAR-INT
Node* primIntChar();          // INT-CHAR
Node* primCharCode();         // CHAR-CODE
Node* primCodeChar();         // CODE-CHAR
Node* primCharLt();           // CHAR<
Node* primCharLe();           // CHAR<=
Node* primCharEq();           // CHAR=
Node* primCharNe();           // CHAR/=
Node* primCharGe();           // CHAR>=
Node* primCharGt();           // CHAR>
Node* primCharLessp();        // CHAR-LESSP
Node* primCharNotGreaterp();  // CHAR-NOT-GREATERP
Node* primCharEqual();        // CHAR-EQUAL
Node* primCharNotEqual();     // CHAR-NOT-EQUAL
Node* primCharNotLessp();     // CHAR-NOT-LESSP
Node* primCharGreaterp();     // CHAR-GREATERP
Node* primUpperCaseP();       // UPPER-CASE-P
Node* primLowerCaseP();       // LOWER-CASE-P
Node* primBothCaseP();        // BOTH-CASE-P
Node* primDigitCharP();       // DIGIT-CHAR-P
Node* primAlphanumericp();    // ALPHANUMERICP
Node* primAlphaCharP();       // ALPHA-CHAR-P
Node* primCharUpcase();       // CHAR-UPCASE
Node* primCharDowncase();     // CHAR-DOWNCASE
Node* primDigitChar();        // DIGIT-CHAR

// types/list_basics.cpp
Node* primListStar();  // LIST*
Node* primRplaca();    // RPLACA
Node* primRplacd();    // RPLACD

// types/lists.cpp
Node* primAppend();   // APPEND
Node* primNconc();    // NCONC
Node* primLast();     // LAST
Node* primButlast();  // BUTLAST
Node* primNth();      // NTH
Node* primNthcdr();   // NTHCDR
Node* primLength();   // LENGTH

// types/list_search.cpp
Node* primMember();      // MEMBER
Node* primAssoc();       // ASSOC
Node* primListLength();  // LIST-LENGTH

// types/list_subst.cpp
Node* primSubst();        // SUBST
Node* primSublis();       // SUBLIS
Node* primNsubst();       // NSUBST
Node* primNsubstIf();     // NSUBST-IF
Node* primNsubstIfNot();  // NSUBST-IF-NOT
Node* primNsublis();      // NSUBLIS

// types/list_mapping.cpp
Node* primMapc();     // MAPC
Node* primMapcar();   // MAPCAR
Node* primMapl();     // MAPL
Node* primMaplist();  // MAPLIST
Node* primMapcan();   // MAPCAN
Node* primMapcon();   // MAPCON

// types/list_sets.cpp
Node* primAdjoin();         // ADJOIN
Node* primUnion();          // UNION
Node* primIntersection();   // INTERSECTION
Node* primSetDifference();  // SET-DIFFERENCE
Node* primSubsetp();        // SUBSETP

// types/sort.cpp
Node* primSort();  // SORT, STABLE-SORT

// types/sequence_basics.cpp
Node* primElt();          // ELT
Node* primSubseq();       // SUBSEQ
Node* primReverse();      // REVERSE
Node* primNreverse();     // NREVERSE
Node* primConcatenate();  // CONCATENATE
Node* primVector();       // VECTOR

// types/sequence_mapping.cpp
Node* primMap();       // MAP
Node* primMapInto();   // MAP-INTO
Node* primSome();      // SOME
Node* primEvery();     // EVERY
Node* primNotany();    // NOTANY
Node* primNotevery();  // NOTEVERY
Node* primReduce();    // REDUCE

// types/sequence_remove.cpp
Node* primRemove();            // REMOVE
Node* primRemoveIf();          // REMOVE-IF
Node* primRemoveIfNot();       // REMOVE-IF-NOT
Node* primDelete();            // DELETE
Node* primDeleteIf();          // DELETE-IF
Node* primDeleteIfNot();       // DELETE-IF-NOT
Node* primRemoveDuplicates();  // REMOVE-DUPLICATES

// types/sequence_substitute.cpp
Node* primSubstitute();        // SUBSTITUTE
Node* primSubstituteIf();      // SUBSTITUTE-IF
Node* primSubstituteIfNot();   // SUBSTITUTE-IF-NOT
Node* primNsubstitute();       // NSUBSTITUTE
Node* primNsubstituteIf();     // NSUBSTITUTE-IF
Node* primNsubstituteIfNot();  // NSUBSTITUTE-IF-NOT

// types/sequence_search.cpp
Node* primCount();          // COUNT
Node* primCountIf();        // COUNT-IF
Node* primCountIfNot();     // COUNT-IF-NOT
Node* primFind();           // FIND
Node* primFindIf();         // FIND-IF
Node* primFindIfNot();      // FIND-IF-NOT
Node* primPosition();       // POSITION
Node* primPositionIf();     // POSITION-IF
Node* primPositionIfNot();  // POSITION-IF-NOT
Node* primSearch();         // SEARCH

// io/reader.cpp: the reader macro functions, table entries 0 to 7.
Node* readMacroDispatch();
Node* readMacroQuote();
Node* readMacroString();
Node* readMacroBackquote();
Node* readMacroComma();
Node* readMacroList();
Node* readMacroCloseParen();
Node* readMacroComment();

}  // namespace koral
