// The registered control as a JScript host sees it: created by its ProgID, called late-bound.
// Arguments: the build's bin folder (a Windows path) and the locale of the run (ja or en).
var binFolder = WScript.Arguments(0);
var locale = WScript.Arguments(1);
var shell = new ActiveXObject("WScript.Shell");
var failures = 0;

function check(label, actual, expected) {
  if (actual === expected) {
    WScript.Echo("ok   " + label);
  } else {
    failures++;
    WScript.Echo("FAIL " + label + ": got [" + actual + "], expected [" + expected + "]");
  }
}

function run(commandLine) {
  return shell.Run(commandLine, 0, true);
}

function errorNumberOf(call) {
  try {
    call();
  } catch (e) {
    return e.number;
  }
  return 0;
}

var E_INVALIDARG = -2147024809;

check("regsvr32", run('regsvr32 /s "' + binFolder + '\\TKVoxlet3.dll"'), 0);
check("engine installed", run('"' + binFolder + '\\vvinstall.exe" install'), 0);

// Properties of a new control.
var control = new ActiveXObject("TKVoxlet3.SpeechCtrl");
check("AppName", control.AppName, "TalvikVoxlet3");
check("MicStatus", control.MicStatus, false);
check("AudioSave", control.AudioSave, false);
check("Rejection", control.Rejection, true);
check("Threshold without a session", control.Threshold, 5);
check("getVersion", control.getVersion(), "3.3.2.1047");
control.AudioHost = "mixer";
check("AudioHost", control.AudioHost, "mixer");
control.AudioSave = 1;
check("AudioSave from a number", control.AudioSave, true);
control.Rejection = false;
check("Rejection switched off", control.Rejection, false);

// Names are unique among running controls. A script host may end without releasing its
// controls, and their names stay reserved: every run asks for a name of its own.
var name = "Js" + new Date().getTime();
control.AppName = name;
var second = new ActiveXObject("TKVoxlet3.SpeechCtrl");
second.AppName = name;
check("AppName of a second control", second.AppName, name + "01");
if (locale == "ja") {
  var japanese = "\u97f3\u58f0" + name;  // 音声...
  second.AppName = japanese;
  check("Japanese AppName", second.AppName, japanese);
}

// Results before any phrase, through the index accessors.
check("XtraGetPhraseNum", control.XtraGetPhraseNum(), 0);
check("XtraParsePhrase(0)", control.XtraParsePhrase(0), "");
check("XtraParsePhrase(-1)", control.XtraParsePhrase(-1), "");
check("XtraPhraseAnnotation(0)", control.XtraPhraseAnnotation(0), 0);
check("XtraPhraseAnnotationString(0)", control.XtraPhraseAnnotationString(0), "");
check("XtraGetPhraseAlternativesNum", control.XtraGetPhraseAlternativesNum(), 0);
check("XtraPhraseAlternatives(1)", control.XtraPhraseAlternatives(1), "");
// (Array results are checked by the VBScript host: Wine's JScript cannot take them.)
check("PhraseVocabName", control.PhraseVocabName(), "");
check("IsReject", control.IsReject(), false);

// A JScript array reaches the control as an object, not as an array of strings or longs.
check("VocabAddWord with a script array",
      errorNumberOf(function () { control.VocabAddWord("V", ["a", "b"]); }), E_INVALIDARG);
check("TextAlternates with a script array",
      errorNumberOf(function () { control.TextAlternates([1, 2]); }), E_INVALIDARG);

// Initialize without the engine, then with it.
check("engine removed", run('"' + binFolder + '\\vvinstall.exe" uninstall'), 0);
var withoutEngine = new ActiveXObject("TKVoxlet3.SpeechCtrl");
check("Initialize without the engine", withoutEngine.Initialize(), -30000);
check("GetLastErrorDescription", withoutEngine.GetLastErrorDescription(),
      "ViaVoice is not installed yet.");
check("engine installed again", run('"' + binFolder + '\\vvinstall.exe" install'), 0);

var withEngine = new ActiveXObject("TKVoxlet3.SpeechCtrl");
check("Initialize with the engine", withEngine.Initialize(), 0);
check("GetLastErrorDescription after success", withEngine.GetLastErrorDescription(), "");
check("MicOn", withEngine.MicOn(true), 0);
check("MicStatus after MicOn", withEngine.MicStatus, true);
check("VV_Version is the engine's release", withEngine.VV_Version.length > 0, true);
check("Terminate", withEngine.Terminate(), 0);

// A script that stops on an error never gets here: the test looks for this line.
if (failures == 0) WScript.Echo("all checks passed");
WScript.Quit(failures == 0 ? 0 : 1);
