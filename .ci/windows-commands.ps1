# Runs the Windows commands of README.md (its powershell block) as a user
# does, on the zip that the Linux job made and tested, downloaded as a
# browser downloads it: the zip and SHA256SUMS carry the Mark of the Web
# (a Zone.Identifier stream, internet zone). The check must print True; the
# program must land in %LOCALAPPDATA%\Programs\knights_tour\bin without the
# mark, and print the board. LOCALAPPDATA points into a scratch folder, so
# that the runner's own stays as it is. The windows-zip job of
# .github/workflows/ci.yml runs it, under Windows PowerShell and PowerShell.
#
#   .ci/readme-windows.ps1 <folder with the zip and SHA256SUMS>
param([Parameter(Mandatory)] [string] $Dist)
$ErrorActionPreference = 'Stop'

$readme = Get-Content -Raw -LiteralPath (Join-Path $PSScriptRoot '..\README.md')
$blocks = [regex]::Matches($readme, '(?s)```powershell\r?\n(.*?)```')
if ($blocks.Count -ne 1) { throw "README.md has $($blocks.Count) powershell blocks; this check expects one" }
$commands = $blocks[0].Groups[1].Value

$work = Join-Path ([IO.Path]::GetTempPath()) "readme-windows-$PID"
New-Item -ItemType Directory -Path $work | Out-Null
Copy-Item -Path (Join-Path $Dist '*-win64.zip'), (Join-Path $Dist 'SHA256SUMS') -Destination $work
foreach ($file in Get-ChildItem -LiteralPath $work) {
    Set-Content -LiteralPath $file.FullName -Stream Zone.Identifier -Value "[ZoneTransfer]`r`nZoneId=3"
}
$env:LOCALAPPDATA = Join-Path $work 'LocalAppData'

Push-Location -LiteralPath $work
try { $said = Invoke-Expression $commands } finally { Pop-Location }
if ("$said" -ne 'True') { throw "README.md's sum check printed '$said', not True" }

$program = Join-Path $env:LOCALAPPDATA 'Programs\knights_tour\bin\knights_tour.exe'
if (-not (Test-Path -LiteralPath $program)) { throw "README.md's commands put no $program" }
if (Get-Item -LiteralPath $program -Stream * | Where-Object Stream -eq 'Zone.Identifier') {
    throw "$program carries the Mark of the Web: SmartScreen would stop it"
}
# An empty line on standard input is the key that PAUSE waits for.
$board = ('' | & $program) -join "`n"
if ($board -notmatch '(?m)^   1  16   7  26  11  14$') { throw "$program printed:`n$board" }
Write-Output "README.md's Windows commands: the sum check printed True, and $program runs, unmarked"
Remove-Item -Recurse -Force -LiteralPath $work
