# usage: Invoke-Pester tests/ci/windows_commands.Tests.ps1, with KNIGHTS_TOUR_ZIP,
#        KNIGHTS_TOUR_OTHER_PROGRAM (a .exe that prints another board) and KNIGHTS_TOUR_WINE_RUN set
# .ci/windows-commands.ps1 under PowerShell 7, as the windows-zip job runs it,
# on the suite's zip, and on copies of docs/install.md with a known fault.

BeforeAll {
    $source = Resolve-Path "$PSScriptRoot/../.."
    Import-Module "$PSScriptRoot/stand-ins/windows-zip/Windows.psm1" -Force

    # A copy of what the step reads, as the job checks it out, with the zip
    # and its SHA256SUMS in dist/ as the Linux job hands them on.
    function New-Workspace([string] $zip) {
        $repo = Join-Path $TestDrive ([guid]::NewGuid())
        foreach ($file in '.ci/windows-commands.ps1', '.ci/common.psm1', 'docs/install.md', 'tests/expected/tour.txt', 'tests/expected/no_solution.txt') {
            New-Item -ItemType Directory -Force -Path (Split-Path -Parent "$repo/$file") | Out-Null
            Copy-Item -LiteralPath "$source/$file" -Destination "$repo/$file"
        }
        New-Item -ItemType Directory -Path "$repo/dist" | Out-Null
        Copy-Item -LiteralPath $zip -Destination "$repo/dist"
        $sum = (Get-FileHash -Algorithm SHA256 -LiteralPath $zip).Hash.ToLower()
        Set-Content -LiteralPath "$repo/dist/SHA256SUMS" -Value "$sum  $(Split-Path -Leaf $zip)"
        $repo
    }
    # The step's run: as ci.yml writes it, in its folder of the workspace,
    # read as ci.sh reads it (.ci/step.jq).
    function Invoke-CiStep([string] $job, [string] $id, [string] $repo) {
        $folder, $run = yq -r --arg job $job --arg id $id -f "$source/.ci/step.jq" "$source/.github/workflows/ci.yml"
        $run = $run -join "`n"
        if (-not $run -or $run -eq 'null') { throw "ci.yml: job $job has no step '$id' with a run:" }
        Push-Location -LiteralPath (Join-Path $repo $folder)
        try { Invoke-Expression $run } finally { Pop-Location }
    }
    function Edit-File([string] $path, [string] $from, [string] $to) {
        $text = Get-Content -Raw -LiteralPath $path
        if (-not $text.Contains($from)) { throw "$path has no '$from' to change" }
        Set-Content -NoNewline -LiteralPath $path -Value $text.Replace($from, $to)
    }
}

Describe 'windows-commands.ps1, as the windows-zip job runs it under PowerShell' {
    BeforeEach { $repo = New-Workspace $env:KNIGHTS_TOUR_ZIP }

    It 'passes on the suite''s zip: a wrong sum stops, an upgrade replaces, the program runs unmarked, the removal takes it away' {
        $said = (Invoke-CiStep windows-zip install-windows-pwsh $repo) -join "`n"
        $said | Should -Match 'pasted, stop on a wrong sum, saying: .*does not match SHA256SUMS'
        $said | Should -Match 'leave an earlier install as it was on a wrong sum'
        $said | Should -Match 'over version 0\.9\.0: .* alone, runs, unmarked, and prints'
        $said | Should -Match 'removal takes .* away'
    }

    # Each a fault of docs/install.md's commands, and what the step says of it.
    It 'refuses commands that <fault>' -ForEach @(
        @{ fault = 'go on past a wrong sum'; from = '-ne $sum)'; to = '-ne $sum -and $false)'; says = '*went on past a wrong sum*' }
        @{ fault = 'go on past a wrong sum, pasted, where the else is lost'; from = "`n} else {`n"; to = "`n}`n"
            from2 = "knights_tour.exe`"`n}"; to2 = "knights_tour.exe`""; says = '*unblocked a zip whose sum is wrong*' }
        @{ fault = 'unblock the zip before its sum is checked'; from = "`$folder = "; to = "Unblock-File -LiteralPath `$zip`n`$folder = "
            says = '*unblocked a zip whose sum is wrong*' }
        @{ fault = 'unpack the zip before its sum is checked'; from = "`nif ((Get-FileHash"; to = "`nExpand-Archive -LiteralPath `$zip `$folder`nif ((Get-FileHash"
            says = '*unpacked a zip whose sum is wrong*' }
        @{ fault = 'take the earlier install away before the sum is checked'; from = "`nif ((Get-FileHash"
            to = "`nif (Test-Path -LiteralPath `$folder) { Remove-Item -Recurse -Force -LiteralPath `$folder }`nif ((Get-FileHash"
            says = '*a wrong sum changed the earlier install*' }
        @{ fault = 'unpack over an earlier version'; from = "    if (Test-Path -LiteralPath `$folder) { Remove-Item -Recurse -Force -LiteralPath `$folder }`n"; to = ''
            says = '*wrote errors over version 0.9.0*' }
        @{ fault = 'leave the Mark of the Web on the program'; from = 'Unblock-File -LiteralPath $zip'; to = 'Get-Item -LiteralPath $zip | Out-Null'
            says = '*carries the Mark of the Web*' }
        @{ fault = 'leave the folder at removal'; from = 'Remove-Item -Recurse -Force "$env:LOCALAPPDATA\Programs\knights_tour"'; to = 'Get-Date | Out-Null'
            says = '*removal left*' }
    ) {
        Edit-File "$repo/docs/install.md" $from $to
        if ($from2) { Edit-File "$repo/docs/install.md" $from2 $to2 }
        { Invoke-CiStep windows-zip install-windows-pwsh $repo } | Should -Throw $says
    }

    It 'takes the board from tests/expected/tour.txt: another program passes against its own, and fails against the tour' {
        $unpacked = Join-Path $TestDrive 'other'
        Microsoft.PowerShell.Archive\Expand-Archive -LiteralPath $env:KNIGHTS_TOUR_ZIP -DestinationPath $unpacked
        Copy-Item -Force -LiteralPath $env:KNIGHTS_TOUR_OTHER_PROGRAM -Destination "$unpacked/bin/knights_tour.exe"
        $zip = Join-Path $TestDrive (Split-Path -Leaf $env:KNIGHTS_TOUR_ZIP)
        Compress-Archive -Path "$unpacked/*" -DestinationPath $zip
        $repo = New-Workspace $zip
        { Invoke-CiStep windows-zip install-windows-pwsh $repo } | Should -Throw "*line*tests/expected/tour.txt has*"
        Copy-Item -Force -LiteralPath "$repo/tests/expected/no_solution.txt" -Destination "$repo/tests/expected/tour.txt"
        { Invoke-CiStep windows-zip install-windows-pwsh $repo } | Should -Not -Throw
    }
}
