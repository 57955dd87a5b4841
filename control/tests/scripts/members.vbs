' The registered control as a VBScript host sees it: created by its ProgID, called late-bound.
' Arguments: the build's bin folder (a Windows path) and the locale of the run (ja or en).
' (Japanese texts are checked by the JScript host: Wine's VBScript has no ChrW.)
Option Explicit

Dim binFolder, locale, shell, failures
binFolder = WScript.Arguments(0)
locale = WScript.Arguments(1)
Set shell = CreateObject("WScript.Shell")
failures = 0

' VBScript reports E_INVALIDARG of a call as its own error 5, invalid procedure call or argument.
Const INVALID_ARGUMENT = 5

Sub Check(label, actual, expected)
  If actual = expected Then
    WScript.Echo "ok   " & label
  Else
    failures = failures + 1
    WScript.Echo "FAIL " & label & ": got [" & actual & "], expected [" & expected & "]"
  End If
End Sub

Function Run(commandLine)
  Run = shell.Run(commandLine, 0, True)
End Function

Check "regsvr32", Run("regsvr32 /s """ & binFolder & "\TKVoxlet3.dll"""), 0
Check "engine installed", Run("""" & binFolder & "\vvinstall.exe"" install"), 0

' Properties of a new control.
Dim control
Set control = CreateObject("TKVoxlet3.SpeechCtrl")
Check "AppName", control.AppName, "TalvikVoxlet3"
Check "MicStatus", control.MicStatus, False
Check "MicStatus is a boolean", VarType(control.MicStatus), vbBoolean
Check "Rejection", control.Rejection, True
Check "Threshold without a session", control.Threshold, CLng(5)
Check "getVersion", control.getVersion(), "3.3.2.1047"
control.Threshold = 8
control.AudioHost = "line-in"
Check "AudioHost", control.AudioHost, "line-in"

'' Names are unique among running controls. A script host may end without releasing its
' controls, and their names stay reserved: every run asks for a name of its own.
Dim name, second
name = "Vbs" & CLng(Timer * 100)
control.AppName = name
Set second = CreateObject("TKVoxlet3.SpeechCtrl")
second.AppName = name
Check "AppName of a second control", second.AppName, name & "01"

' Results before any phrase, through the index accessors.
Check "XtraGetPhraseNum", control.XtraGetPhraseNum(), CLng(0)
Check "XtraParsePhrase(0) is empty", Len(control.XtraParsePhrase(0)), 0
Check "XtraParsePhrase(-1) is empty", Len(control.XtraParsePhrase(-1)), 0
Check "XtraPhraseAnnotation(5)", control.XtraPhraseAnnotation(5), CLng(0)
' Wine's VBScript takes array results but cannot count them: their types are checked here.
Check "ParsePhrase is an array of strings", VarType(control.ParsePhrase()), vbArray + vbString
Check "PhraseAnnotation is an array of longs", VarType(control.PhraseAnnotation()), vbArray + vbLong
Check "IsReject", control.IsReject(), False

' A VBScript array holds variants, not strings or longs.
On Error Resume Next
control.VocabAddWord "V", Array("a", "b")
Check "VocabAddWord with an array of variants", Err.Number, INVALID_ARGUMENT
Err.Clear
control.TextAlternates Array(1, 2)
Check "TextAlternates with an array of variants", Err.Number, INVALID_ARGUMENT
Err.Clear
On Error GoTo 0

' Initialize without the engine, then with it.
Check "engine removed", Run("""" & binFolder & "\vvinstall.exe"" uninstall"), 0
Dim withoutEngine
Set withoutEngine = CreateObject("TKVoxlet3.SpeechCtrl")
Check "Initialize without the engine", withoutEngine.Initialize(), CLng(-30000)
Check "GetLastErrorDescription", withoutEngine.GetLastErrorDescription(), _
      "ViaVoice is not installed yet."
Check "engine installed again", Run("""" & binFolder & "\vvinstall.exe"" install"), 0

Dim withEngine
Set withEngine = CreateObject("TKVoxlet3.SpeechCtrl")
Check "Initialize with the engine", withEngine.Initialize(), CLng(0)
Check "StartReco", withEngine.StartReco(), CLng(0)
Check "EndReco", withEngine.EndReco(), CLng(0)
Check "Terminate", withEngine.Terminate(), CLng(0)
Check "GetLastErrorDescription after success", withEngine.GetLastErrorDescription(), ""

' A script that stops on an error never gets here: the test looks for this line.
If failures = 0 Then
  WScript.Echo "all checks passed"
  WScript.Quit 0
Else
  WScript.Quit 1
End If
