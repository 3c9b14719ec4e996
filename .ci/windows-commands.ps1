# usage: .ci/windows-commands.ps1 <folder with the zip and SHA256SUMS>
# Runs docs/install.md's Windows commands as a user pastes them into
# PowerShell, on the zip as a browser downloads it (.ci/README.md).
param([Parameter(Mandatory)] [string] $Dist)
$ErrorActionPreference = 'Stop'
$root = Split-Path -Parent $PSScriptRoot

$doc = Get-Content -Raw -LiteralPath "$root/docs/install.md"
$blocks = [regex]::Matches($doc, '(?s)```powershell\r?\n(.*?)```')
if ($blocks.Count -ne 2) { throw "docs/install.md has $($blocks.Count) powershell blocks; this check expects two: install, remove" }
$install, $remove = $blocks[0].Groups[1].Value, $blocks[1].Groups[1].Value
$expectedFile = "$root/tests/expected/tour.txt"
$expected = @(Get-Content -LiteralPath $expectedFile)

# A download folder and a LOCALAPPDATA of this run's own, so that the
# machine's stay as they are; the zip and SHA256SUMS carry the Mark of the
# Web (internet zone), as a browser leaves them.
$work = Join-Path ([IO.Path]::GetTempPath()) "windows-commands-$PID"
$savedLocalAppData = $env:LOCALAPPDATA
function Use-Download([switch] $WrongSum) {
    Remove-Item -Recurse -Force -LiteralPath $work -ErrorAction SilentlyContinue
    New-Item -ItemType Directory -Path "$work/download" | Out-Null
    Copy-Item -Path (Join-Path $Dist '*-win64.zip'), (Join-Path $Dist 'SHA256SUMS') -Destination "$work/download"
    if ($WrongSum) {
        $sums = Get-Content -LiteralPath "$work/download/SHA256SUMS" | ForEach-Object { $_ -replace '^[0-9a-f]{8}', '00000000' }
        Set-Content -LiteralPath "$work/download/SHA256SUMS" -Value $sums
    }
    foreach ($file in Get-ChildItem -LiteralPath "$work/download") {
        Set-Content -LiteralPath $file.FullName -Stream Zone.Identifier -Value "[ZoneTransfer]`r`nZoneId=3"
    }
    $env:LOCALAPPDATA = Join-Path $work 'LocalAppData'
}
function Invoke-Commands([string] $commands) {
    Push-Location -LiteralPath "$work/download"
    try { Invoke-Expression $commands } finally { Pop-Location }
}
function Test-Marked([string] $path) {
    [bool] (Get-Item -LiteralPath $path -Stream * | Where-Object Stream -eq 'Zone.Identifier')
}

try {
    $folder = Join-Path $work 'LocalAppData/Programs/knights_tour'
    $program = Join-Path $folder 'bin/knights_tour.exe'

    # A wrong sum: the commands stop, say so, and unpack nothing.
    Use-Download -WrongSum
    $refused = $null
    try { Invoke-Commands $install | Out-Null } catch { $refused = $_ }
    if (-not $refused) { throw "docs/install.md's commands went on past a wrong sum" }
    if ("$refused" -notmatch 'does not match SHA256SUMS') { throw "docs/install.md's commands stopped on a wrong sum, saying: $refused" }
    if (Test-Path -LiteralPath $folder) { throw "docs/install.md's commands unpacked a zip whose sum is wrong" }
    if (-not (Test-Marked (Get-Item "$work/download/*-win64.zip").FullName)) { throw "docs/install.md's commands unblocked a zip whose sum is wrong" }
    Write-Output "docs/install.md's Windows commands stop on a wrong sum, saying: $refused"

    # The right sum: the program lands unmarked, and prints the board first.
    Use-Download
    $said = @(Invoke-Commands $install)
    if (-not (Test-Path -LiteralPath $program)) { throw "docs/install.md's commands put no $program" }
    if (Test-Marked $program) { throw "$program carries the Mark of the Web: SmartScreen would stop it" }
    for ($line = 0; $line -lt $expected.Count; $line++) {
        if ($line -ge $said.Count -or $said[$line] -cne $expected[$line]) {
            throw "the program's line $($line + 1) is '$($said[$line])', where $expectedFile has '$($expected[$line])'; it printed:`n$($said -join "`n")"
        }
    }
    Write-Output "docs/install.md's Windows commands: $program runs, unmarked, and prints $expectedFile"

    # The removal takes the whole folder away.
    Invoke-Commands $remove
    if (Test-Path -LiteralPath $folder) { throw "docs/install.md's removal left $folder" }
    Write-Output "docs/install.md's removal takes $folder away"
} finally {
    $env:LOCALAPPDATA = $savedLocalAppData
    Remove-Item -Recurse -Force -LiteralPath $work -ErrorAction SilentlyContinue
}
