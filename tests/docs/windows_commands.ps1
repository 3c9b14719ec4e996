# usage: tests/docs/windows_commands.ps1 <folder with the zip> <install block> <removal block>
# Runs docs/install.md's two Windows blocks (each in a file of its own, as
# tests/harness/markdown.sh's markdown_block reads them) as a user pastes them
# into PowerShell (statement by statement, errors not stopping it), on the zip and
# SHA256SUMS marked as a browser's download, with LOCALAPPDATA in a scratch
# folder. With a wrong sum they say so, and neither unblock nor unpack, on a
# new machine or over an earlier install, which stays as it was; with the
# right one, over an earlier version's zip (this one repacked, with a file of
# its own), the program alone lands in %LOCALAPPDATA%\Programs\knights_tour\bin,
# unmarked, and prints tests/expected/tour.txt first; the removal takes the
# folder away.
param([Parameter(Mandatory)] [string] $Dist, [Parameter(Mandatory)] [string] $InstallBlock,
    [Parameter(Mandatory)] [string] $RemovalBlock)
$ErrorActionPreference = 'Stop'
$root = Split-Path -Parent (Split-Path -Parent $PSScriptRoot)

$install, $remove = foreach ($file in $InstallBlock, $RemovalBlock) { [IO.File]::ReadAllText((Resolve-Path -LiteralPath $file).ProviderPath) }
if (-not $install.Trim() -or -not $remove.Trim()) { throw "docs/install.md's Windows section lacks its two powershell blocks: install, remove" }
$expectedFile = "$root/tests/expected/tour.txt"
$expected = @(Get-Content -LiteralPath $expectedFile)

# A LOCALAPPDATA of this run's own, so that the machine's stays as it is;
# each download in a folder of its own, the zip and SHA256SUMS carrying the
# Mark of the Web (internet zone), as a browser leaves them.
$work = Join-Path ([IO.Path]::GetTempPath()) "windows-commands-$PID"
$savedLocalAppData = $env:LOCALAPPDATA
function New-Download([string] $zip, [string] $name, [switch] $WrongSum) {
    $download = Join-Path $work "download-$name"
    New-Item -ItemType Directory -Path $download | Out-Null
    Copy-Item -LiteralPath $zip -Destination $download
    $sum = (Get-FileHash -Algorithm SHA256 -LiteralPath $zip).Hash.ToLower()
    if ($WrongSum) { $sum = '00000000' + $sum.Substring(8) }
    Set-Content -LiteralPath "$download/SHA256SUMS" -Value "$sum  $(Split-Path -Leaf $zip)"
    foreach ($file in Get-ChildItem -LiteralPath $download) {
        Set-Content -LiteralPath $file.FullName -Stream Zone.Identifier -Value "[ZoneTransfer]`r`nZoneId=3"
    }
    $download
}
# Invoke-Pasted <folder> <commands>: the commands as a user's PowerShell runs
# a paste, statement by statement, with its default error preference
# (Continue): an error is written and the next statement runs all the same.
# Returns what they wrote, errors among it.
function Invoke-Pasted([string] $folder, [string] $commands) {
    $errors = $null
    $statements = [Management.Automation.Language.Parser]::ParseInput($commands, [ref] $null, [ref] $errors).EndBlock.Statements
    if ($errors) { throw "docs/install.md's commands do not parse: $($errors -join '; ')" }
    Push-Location -LiteralPath $folder
    $ErrorActionPreference = 'Continue'
    try {
        foreach ($statement in $statements) { . ([scriptblock]::Create($statement.Extent.Text)) 2>&1 }
    } finally { Pop-Location }
}
function Test-Marked([string] $path) {
    [bool] (Get-Item -LiteralPath $path -Stream * | Where-Object Stream -eq 'Zone.Identifier')
}
# Every file of the folder with its hash, to tell that nothing changed.
function Get-Listing([string] $folder) {
    if (-not (Test-Path -LiteralPath $folder)) { return "no $folder" }
    Get-ChildItem -Recurse -File -LiteralPath $folder | ForEach-Object { "$($_.FullName) $((Get-FileHash -LiteralPath $_.FullName).Hash)" }
}
# Assert-StoppedOnSum <what it said> <download>: the commands wrote that the
# sum is wrong, left the zip marked, and ran no program.
function Assert-StoppedOnSum($said, [string] $download) {
    $refusal = @($said | Where-Object { $_ -is [Management.Automation.ErrorRecord] })
    if ($refusal.Count -eq 0) { throw "docs/install.md's commands went on past a wrong sum, without an error; they wrote:`n$($said -join "`n")" }
    if ("$refusal" -notmatch 'does not match SHA256SUMS') { throw "docs/install.md's commands stopped on a wrong sum, saying: $refusal" }
    if (-not (Test-Marked (Get-Item "$download/*-win64.zip").FullName)) { throw "docs/install.md's commands unblocked a zip whose sum is wrong" }
    if (@($said | Where-Object { "$_" -ceq $expected[1] }).Count -gt 0) { throw "docs/install.md's commands ran a program after a wrong sum: it printed the board" }
    "$refusal"
}
# Assert-Runs <what it said>: the program printed the board first.
function Assert-Runs($said) {
    for ($line = 0; $line -lt $expected.Count; $line++) {
        if ($line -ge $said.Count -or $said[$line] -cne $expected[$line]) {
            throw "the program's line $($line + 1) is '$($said[$line])', where $expectedFile has '$($expected[$line])'; it printed:`n$($said -join "`n")"
        }
    }
}

try {
    Remove-Item -Recurse -Force -LiteralPath $work -ErrorAction SilentlyContinue
    New-Item -ItemType Directory -Path $work | Out-Null
    $env:LOCALAPPDATA = Join-Path $work 'LocalAppData'
    $folder = Join-Path $env:LOCALAPPDATA 'Programs/knights_tour'
    $program = Join-Path $folder 'bin/knights_tour.exe'
    $zip = (Get-Item (Join-Path $Dist '*-win64.zip')).FullName

    # An earlier version's zip, as a release packs it: its own name, and a
    # file that only it holds.
    $unpacked = Join-Path $work 'older'
    Microsoft.PowerShell.Archive\Expand-Archive -LiteralPath $zip -DestinationPath $unpacked
    Set-Content -LiteralPath "$unpacked/ONLY-IN-0.9.0" -Value 'only in 0.9.0'
    $olderZip = Join-Path $work 'knights_tour-0.9.0-win64.zip'
    Compress-Archive -Path "$unpacked/*" -DestinationPath $olderZip

    # A wrong sum: the commands stop, say so, and neither unblock nor unpack.
    $download = New-Download $zip 'wrong' -WrongSum
    $said = Assert-StoppedOnSum @(Invoke-Pasted $download $install) $download
    if (Test-Path -LiteralPath $folder) { throw "docs/install.md's commands unpacked a zip whose sum is wrong" }
    Write-Output "docs/install.md's Windows commands, pasted, stop on a wrong sum, saying: $said"

    # The earlier version, then the next one with a wrong sum: the earlier
    # install stays as it was.
    $said = @(Invoke-Pasted (New-Download $olderZip 'older') $install)
    if (-not (Test-Path -LiteralPath "$folder/ONLY-IN-0.9.0")) { throw "docs/install.md's commands did not install version 0.9.0: $($said -join "`n")" }
    $before = Get-Listing $folder
    $download = New-Download $zip 'next-wrong' -WrongSum
    Assert-StoppedOnSum @(Invoke-Pasted $download $install) $download | Out-Null
    if (Compare-Object @($before) @(Get-Listing $folder)) { throw "a wrong sum changed the earlier install in $folder" }
    Write-Output "docs/install.md's Windows commands leave an earlier install as it was on a wrong sum"

    # The right sum: the program replaces the earlier version's whole folder,
    # lands unmarked, and prints the board first.
    $said = @(Invoke-Pasted (New-Download $zip 'next') $install)
    $failed = @($said | Where-Object { $_ -is [Management.Automation.ErrorRecord] })
    if ($failed) { throw "docs/install.md's commands wrote errors over version 0.9.0: $failed" }
    if (Test-Path -LiteralPath "$folder/ONLY-IN-0.9.0") { throw "docs/install.md's commands left a file of version 0.9.0 in $folder" }
    if (-not (Test-Path -LiteralPath $program)) { throw "docs/install.md's commands put no $program" }
    if (Test-Marked $program) { throw "$program carries the Mark of the Web: SmartScreen would stop it" }
    Assert-Runs $said
    Write-Output "docs/install.md's Windows commands, over version 0.9.0: $program alone, runs, unmarked, and prints $expectedFile"

    # The removal takes the whole folder away.
    Invoke-Pasted $work $remove | Out-Null
    if (Test-Path -LiteralPath $folder) { throw "docs/install.md's removal left $folder" }
    Write-Output "docs/install.md's removal takes $folder away"
} finally {
    $env:LOCALAPPDATA = $savedLocalAppData
    Remove-Item -Recurse -Force -LiteralPath $work -ErrorAction SilentlyContinue
}
